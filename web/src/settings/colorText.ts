/** The watermark colour as typed: which texts the image engine is sure to read. */

/** Shown for, and stored in place of, an empty colour. */
export const DEFAULT_COLOR = '#FFFFFF';

const HEX_COLOR = /^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i;

/** "#RGB" or "#RRGGBB" in either letter case; an empty text counts as the default. */
export function isColorText(text: string): boolean {
  return text === '' || HEX_COLOR.test(text);
}

/**
 * The colour as the swatch takes it (lower-case "#rrggbb"), or null while the
 * text is no colour yet. An empty text is the default.
 */
export function swatchColor(text: string): string | null {
  if (!isColorText(text)) return null;
  const hex = (text || DEFAULT_COLOR).slice(1).toLowerCase();
  const full = hex.length === 3 ? [...hex].map((digit) => digit + digit).join('') : hex;
  return `#${full}`;
}

/** What a save stores: the typed colour, the default for an empty field, null for no colour. */
export function colorToStore(text: string): string | null {
  if (!isColorText(text)) return null;
  return text || DEFAULT_COLOR;
}
