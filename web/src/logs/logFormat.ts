/** How many logs the list asks for; the list has no paging of its own. */
export const LOG_LIST_LIMIT = 100;

/** Files of a log shown per page. */
export const ITEMS_PER_PAGE = 20;

const STORED_UTC = /^(\d{4})-(\d\d)-(\d\d)[ T](\d\d):(\d\d):(\d\d)(\.\d+)?$/;

/**
 * Reads a log's stored time. The database writes UTC without a zone mark
 * ("2025-03-01 08:15:42"); read as local time that text names another instant,
 * and WebKit does not read it at all. A text with its own zone mark is read as
 * it says.
 */
export function readStoredUtc(text: string): Date {
  const match = STORED_UTC.exec(text.trim());
  if (!match) return new Date(text);
  const [, year, month, day, hours, minutes, seconds, fraction] = match;
  const milliseconds = fraction ? Math.floor(Number(fraction) * 1000) : 0;
  return new Date(Date.UTC(+year, +month - 1, +day, +hours, +minutes, +seconds, milliseconds));
}

/** A stored log time in the local zone, in the web view's own date-and-time form. */
export function formatLogTime(text: string | undefined): string {
  const date = readStoredUtc(text ?? '');
  return Number.isNaN(date.getTime()) ? (text ?? '') : date.toLocaleString();
}

/** "1h 2m 5s", "1m 0s" or "59s": whole seconds between two ISO times. */
export function formatDuration(startTime: string, endTime: string): string {
  const seconds = Math.floor((Date.parse(endTime) - Date.parse(startTime)) / 1000);
  const minutes = Math.floor(seconds / 60);
  const hours = Math.floor(minutes / 60);
  if (hours > 0) return `${hours}h ${minutes % 60}m ${seconds % 60}s`;
  if (minutes > 0) return `${minutes}m ${seconds % 60}s`;
  return `${seconds}s`;
}

export function pageCount(itemCount: number): number {
  return Math.ceil(itemCount / ITEMS_PER_PAGE);
}

/**
 * The item range beside the files heading ("Showing 21-40 of 45"), its pieces
 * in this order in every language; "0" for a log without items.
 */
export function itemRangeText(t: (key: string) => string, page: number, itemCount: number): string {
  if (itemCount <= 0) return '0';
  const first = (page - 1) * ITEMS_PER_PAGE + 1;
  const last = Math.min(page * ITEMS_PER_PAGE, itemCount);
  return `${t('common.showing')} ${first}-${last} ${t('common.of')} ${itemCount}`;
}

/** A failure toast's detail line: an error object's message, else "Unknown error" (the commands reject with plain texts). */
export function failureDetail(error: unknown): string {
  return error instanceof Error ? error.message : 'Unknown error';
}
