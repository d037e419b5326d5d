/** Figures of a processed preview, computed from its data URL without decoding the picture. */

/** Bytes of the encoded picture behind a data URL. */
export function sizeFromDataUrl(url: string): number {
  const comma = url.indexOf(',');
  const payload = comma >= 0 ? url.slice(comma + 1) : '';
  let size = 0;
  if (url.startsWith('data:image') && payload !== '') {
    size = Math.floor((payload.length * 3) / 4) - (payload.match(/=/g)?.length ?? 0);
  }
  if (size === 0 && url !== '' && comma >= 0) size = Math.floor(payload.length * 0.75);
  return size;
}

/** Saving against the source file, "12.3%" (negative when the preview is larger); "0.0%" without a source size. */
export function compressionText(sourceSize: number, processedSize: number): string {
  if (!(sourceSize > 0)) return '0.0%';
  return `${((1 - processedSize / sourceSize) * 100).toFixed(1)}%`;
}

/** The item a navigation zone steps to: previous or next on the page, wrapping at both ends. */
export function steppedIndex(
  paths: string[],
  shownPath: string,
  direction: 'previous' | 'next',
): number | null {
  const at = paths.indexOf(shownPath);
  if (at < 0 || paths.length === 0) return null;
  if (direction === 'previous') return at === 0 ? paths.length - 1 : at - 1;
  return at === paths.length - 1 ? 0 : at + 1;
}
