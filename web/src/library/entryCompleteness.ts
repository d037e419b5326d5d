import type { ImageItem } from './imageItem';

/** Dimensions, size or format still unknown (a fresh entry holds zeros). */
export function needsDetails(item: ImageItem): boolean {
  return !item.width || !item.height || !item.size || !item.format;
}

/** Everything the list shows is known: details and a thumbnail name. */
export function isComplete(item: ImageItem): boolean {
  return !needsDetails(item) && item.thumbnailName !== '';
}

/** Whether the loader's copy differs from the entry it started from in what it fills in. */
export function detailsChanged(before: ImageItem, after: ImageItem): boolean {
  return (
    before.width !== after.width ||
    before.height !== after.height ||
    before.size !== after.size ||
    before.format !== after.format ||
    before.thumbnailName !== after.thumbnailName
  );
}
