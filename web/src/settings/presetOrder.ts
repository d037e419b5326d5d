/** Newest `updatedAt` first; times that do not read as dates go last. */
export function newestFirst<T extends { updatedAt: string }>(rows: readonly T[]): T[] {
  const time = (row: T) => {
    const value = new Date(row.updatedAt).getTime();
    return Number.isNaN(value) ? -Infinity : value;
  };
  return [...rows].sort((a, b) => {
    const [ta, tb] = [time(a), time(b)];
    return ta === tb ? 0 : tb > ta ? 1 : -1;
  });
}
