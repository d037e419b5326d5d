/** Turning the paths of a drop into new library entries. */
import { type ImageFileInfo, type ImageItem, newImageItem } from './imageItem';

export type DroppedPath =
  | { kind: 'file'; path: string; info: ImageFileInfo }
  | { kind: 'folder'; path: string; images: ImageFileInfo[] };

export type DropReaders = {
  imageFileInfo: (path: string) => Promise<ImageFileInfo>;
  imageFilesInFolder: (path: string) => Promise<ImageFileInfo[]>;
};

/**
 * Sorts each dropped path into an image file or a folder holding images,
 * keeping the answer that decided it so nothing is read twice. Paths that are
 * neither are left out.
 */
export async function classifyDroppedPaths(
  paths: string[],
  read: DropReaders,
): Promise<DroppedPath[]> {
  const classified: DroppedPath[] = [];
  for (const path of paths) {
    try {
      classified.push({ kind: 'file', path, info: await read.imageFileInfo(path) });
      continue;
    } catch {
      // Not a readable image: perhaps a folder.
    }
    try {
      const images = await read.imageFilesInFolder(path);
      if (images.length > 0) classified.push({ kind: 'folder', path, images });
    } catch {
      console.warn('Skipping invalid path:', path);
    }
  }
  return classified;
}

/**
 * New pending entries, folders' images first (each folder's in its own order),
 * then the files in drop order. A path already on the shown page, or met
 * earlier in the same drop, is left out; paths compare exactly, as the store
 * keys entries by the exact path.
 */
export function newItemsFromDrop(
  classified: DroppedPath[],
  shown: ImageItem[],
  addedAt: string,
  newThumbnailName: () => string,
): ImageItem[] {
  const records = [
    ...classified.flatMap((entry) => (entry.kind === 'folder' ? entry.images : [])),
    ...classified.flatMap((entry) => (entry.kind === 'file' ? [entry.info] : [])),
  ];
  const taken = new Set(shown.map((item) => item.filepath));
  const items: ImageItem[] = [];
  for (const record of records) {
    if (taken.has(record.filepath)) continue;
    taken.add(record.filepath);
    items.push(newImageItem(record, addedAt, newThumbnailName()));
  }
  return items;
}
