/** The rename pattern's check, its variables and the index token. */

/** The insert buttons, in their order; "{index}" opens the token dialog instead. */
export const RENAME_VARIABLES = [
  '{original_name}',
  '{index}',
  '{original_ext}',
  '{year}',
  '{month}',
  '{day}',
  '{camera}',
  '{lens}',
  '{aperture}',
  '{shutter}',
  '{iso}',
  '{focal_length}',
] as const;

const INDEX_TOKEN = /\{#+:\d+\}/;

/**
 * A pattern is marked invalid only while renaming is on and the pattern is
 * not empty yet names neither the original name nor a number. It never
 * blocks saving.
 */
export function isPatternValid(renameEnabled: boolean, pattern: string): boolean {
  if (!renameEnabled || pattern === '') return true;
  return (
    pattern.includes('{original_name}') || pattern.includes('{index}') || INDEX_TOKEN.test(pattern)
  );
}

/** "{", one "#" per padding digit (at least one), ":", the start number, "}". */
export function indexToken(paddingDigits: number, startNumber: number): string {
  return `{${'#'.repeat(Math.max(1, paddingDigits))}:${startNumber}}`;
}

/** Empty or unreadable gives 1, a negative number 0, else its leading digits. */
export function readStartNumber(text: string): number {
  const value = parseInt(text, 10);
  if (Number.isNaN(value)) return 1;
  return Math.max(0, value);
}

/** Empty, unreadable or 0 gives 1; otherwise the number within 1 to 10. */
export function readPaddingDigits(text: string): number {
  const value = parseInt(text, 10);
  if (Number.isNaN(value) || value === 0) return 1;
  return Math.min(10, Math.max(1, value));
}
