import type { ImageItem } from './imageItem';

/** The fields the image list's loader fills in; every other field belongs to someone else. */
const LOADED_FIELDS = ['width', 'height', 'size', 'format', 'thumbnailName'] as const;

type LoadedFields = Pick<ImageItem, (typeof LOADED_FIELDS)[number]>;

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
  return LOADED_FIELDS.some((field) => before[field] !== after[field]);
}

/** `entry` with what the loader found out, and nothing else of the loader's (older) copy. */
export function withLoadedDetails<T extends LoadedFields>(entry: T, loaded: LoadedFields): T {
  const { width, height, size, format, thumbnailName } = loaded;
  return { ...entry, width, height, size, format, thumbnailName };
}
