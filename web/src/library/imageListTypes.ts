import type { ImageItem } from './imageItem';

/** Replaces the page's list: a new list, or an update applied to whatever the page shows now. */
export type ImagesChange = (next: ImageItem[] | ((current: ImageItem[]) => ImageItem[])) => void;
