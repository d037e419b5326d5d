const UNITS = ['B', 'KB', 'MB', 'GB'];

/**
 * A byte count for people, on the library's rows and preview and in the logs'
 * file lines alike: "0 B", "1023 B", "1.5 KB", "5.2 MB". One decimal at most,
 * halves rounded up; a value that rounds to 1024 stays in its unit ("1024 KB"),
 * and the unit stops at GB, so a terabyte reads "1024 GB".
 */
export function formatFileSize(size: number): string {
  if (!size) return '0 B';
  const index = Math.min(Math.floor(Math.log(size) / Math.log(1024)), UNITS.length - 1);
  const value = Math.round((size / 1024 ** index) * 10) / 10;
  return `${value} ${UNITS[index]}`;
}
