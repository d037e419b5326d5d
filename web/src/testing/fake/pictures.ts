/**
 * Pictures the fake answers with: small SVG data URLs in a colour taken from
 * the path, so rows and previews tell images apart without real decoding.
 */

function hash(text: string): number {
  let value = 2166136261;
  for (let i = 0; i < text.length; i++) value = Math.imul(value ^ text.charCodeAt(i), 16777619);
  return value >>> 0;
}

/** `padTo`: bytes the picture should weigh, roughly, like a JPEG of its size would. */
function svgDataUrl(width: number, height: number, seed: string, padTo = 0): string {
  const hue = hash(seed) % 360;
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}">` +
    `<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">` +
    `<stop offset="0" stop-color="hsl(${hue},70%,70%)"/><stop offset="1" stop-color="hsl(${(hue + 60) % 360},60%,40%)"/>` +
    `</linearGradient></defs><rect width="100%" height="100%" fill="url(#g)"/>` +
    `<circle cx="${width * 0.7}" cy="${height * 0.3}" r="${Math.min(width, height) * 0.12}" fill="hsl(50,90%,85%)"/>` +
    `<path d="M0 ${height} L${width * 0.35} ${height * 0.45} L${width * 0.6} ${height * 0.75} L${width * 0.8} ${height * 0.55} L${width} ${height} Z" fill="hsl(${(hue + 180) % 360},35%,30%)"/>` +
    `</svg>`;
  const padding = padTo > svg.length + 7 ? `<!--${'.'.repeat(padTo - svg.length - 7)}-->` : '';
  return `data:image/svg+xml;base64,${btoa(svg + padding)}`;
}

/** Scales (width, height) so that the longer side is `longest`. */
function fitLongest(width: number, height: number, longest: number): [number, number] {
  const scale = longest / Math.max(width, height, 1);
  return [Math.max(1, Math.round(width * scale)), Math.max(1, Math.round(height * scale))];
}

export function thumbnailPicture(
  path: string,
  width: number,
  height: number,
  size: number,
): string {
  return svgDataUrl(...fitLongest(width, height, size), path);
}

/** A rendering as a preview would size it: fitted into the resize box when resizing is on. */
export function previewPicture(
  path: string,
  width: number,
  height: number,
  resize: { width: number; height: number } | null,
): string {
  let [w, h] = [width, height];
  if (resize) {
    const scale = Math.min(resize.width / width, resize.height / height);
    [w, h] = [Math.round(width * scale), Math.round(height * scale)];
  }
  // About what a JPEG at quality 85 of a photo weighs: some 0.15 bytes a pixel.
  return svgDataUrl(w, h, path, Math.round(w * h * 0.15));
}
