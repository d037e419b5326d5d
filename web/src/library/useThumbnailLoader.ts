import { useEffect, useRef, useState } from 'react';
import {
  type FileItemView,
  fileItemFromImageItem,
  type ImageItem,
  imageItemFromFileItem,
  nowText,
} from './imageItem';
import type { ImagesChange } from './imageListTypes';
import { detailsChanged, isComplete, needsDetails, withLoadedDetails } from './entryCompleteness';
import {
  generateThumbnailFile,
  getFileItemByPath,
  getFileMetadata,
  getOrGenerateThumbnailName,
  saveFileItems,
} from './libraryCommands';

/** Entries one pass works on at once. */
export const LOAD_CHUNK = 5;

export type ThumbnailMap = Record<string, string>;

const hasId = (item: ImageItem) => item.id !== undefined && item.id !== null;

function withoutPaths(map: ThumbnailMap, keep: Set<string>): ThumbnailMap {
  const kept = Object.entries(map).filter(([path]) => keep.has(path));
  return kept.length === Object.keys(map).length ? map : Object.fromEntries(kept);
}

/**
 * The record to store for an entry whose details the loader completed. A save
 * stores every field, so all but the loader's own come from the store as it
 * is now: a run may have settled the entry's status while the loader waited,
 * and writing back the status of the loader's older copy would undo it.
 * Null when a stored entry has left the library meanwhile: saving would bring
 * it back.
 */
async function recordToSave(item: ImageItem, copy: ImageItem): Promise<FileItemView | null> {
  const stored = await getFileItemByPath(item.filepath);
  const now = nowText();
  if (stored) {
    const current = withLoadedDetails(imageItemFromFileItem(stored), copy);
    return fileItemFromImageItem(current, current.createdAt ?? now, now);
  }
  return hasId(item) ? null : fileItemFromImageItem(copy, copy.createdAt ?? now, now);
}

/**
 * Completes the entries of the shown page behind the rows: reads missing
 * details, assigns missing thumbnail names, saves what changed, and fetches a
 * thumbnail for every row.
 *
 * Every change of the list starts a pass over the entries that no pass has
 * taken yet; passes run side by side, so a new page is worked on at once
 * whatever an earlier page still waits for. A pass keeps up to LOAD_CHUNK
 * entries waiting on the native side and starts the next as soon as one
 * finishes, so one call that never answers holds up only its own entry. An
 * entry that has left the list by the time its turn comes is skipped.
 *
 * Each record is worked on once: an entry is taken again only as a new
 * record (a reload, or a re-added file), and not even then when it is
 * complete and its thumbnail is shown. So unreadable files settle instead of
 * waking each other through the list changes that other entries' saves make.
 */
export function useThumbnailLoader(
  images: ImageItem[],
  onImagesChange: ImagesChange,
): ThumbnailMap {
  const [thumbnails, setThumbnails] = useState<ThumbnailMap>({});
  const latest = useRef(images);
  const change = useRef(onImagesChange);
  // Paths taken by a pass and not yet started, and those being worked on.
  const queued = useRef(new Set<string>());
  const inFlight = useRef(new Set<string>());
  const done = useRef(new Set<string>());
  const attempted = useRef(new WeakSet<ImageItem>());
  const mounted = useRef(true);

  useEffect(() => {
    change.current = onImagesChange;
  }, [onImagesChange]);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  useEffect(() => {
    latest.current = images;
    const listed = new Set(images.map((item) => item.filepath));
    for (const path of [...done.current]) if (!listed.has(path)) done.current.delete(path);
    setThumbnails((map) => withoutPaths(map, listed));
    if (images.length === 0) return;

    const isCandidate = (item: ImageItem) =>
      !queued.current.has(item.filepath) &&
      !inFlight.current.has(item.filepath) &&
      !(done.current.has(item.filepath) && isComplete(item)) &&
      !attempted.current.has(item);

    const loadOne = async (item: ImageItem) => {
      const path = item.filepath;
      inFlight.current.add(path);
      attempted.current.add(item);
      let copy: ImageItem = { ...item };
      try {
        if (needsDetails(item)) {
          try {
            const info = await getFileMetadata(path);
            copy = {
              ...copy,
              width: info.width,
              height: info.height,
              size: info.size,
              format: info.format,
            };
          } catch (error) {
            console.error('Failed to load metadata, will try thumbnail anyway:', error);
          }
        }
        if (!hasId(item) || !item.thumbnailName) {
          const name = await getOrGenerateThumbnailName(path);
          copy.thumbnailName = name || copy.thumbnailName || '';
        }
        // Saving an unchanged entry would only change the list and wake the loader again.
        if (!hasId(item) || detailsChanged(item, copy)) {
          try {
            const record = await recordToSave(item, copy);
            if (record) {
              await saveFileItems([record]);
              // Only what the loader found out: the shown entry may be newer than the copy.
              change.current((current) =>
                current.map((entry) => {
                  if (entry.filepath !== path) return entry;
                  const updated = withLoadedDetails(entry, copy);
                  attempted.current.add(updated);
                  return updated;
                }),
              );
            }
          } catch (error) {
            console.error('Failed to save metadata to database:', error);
          }
        }
        const url = await generateThumbnailFile(path);
        if (latest.current.some((entry) => entry.filepath === path)) {
          done.current.add(path);
          setThumbnails((map) => (path in map ? map : { ...map, [path]: url }));
        }
      } catch (error) {
        console.error('Failed to load thumbnail:', item.filename, path, error);
      } finally {
        inFlight.current.delete(path);
      }
    };

    const runPass = async (taken: ImageItem[]) => {
      const waiting = [...taken];
      const worker = async () => {
        for (let item = waiting.shift(); item; item = waiting.shift()) {
          queued.current.delete(item.filepath);
          // The newest record of the entry, or none once it has left the list.
          const path = item.filepath;
          const current = latest.current.find((entry) => entry.filepath === path);
          if (mounted.current && current) await loadOne(current);
        }
      };
      await Promise.all(Array.from({ length: Math.min(LOAD_CHUNK, waiting.length) }, worker));
    };

    const taken = images.filter(isCandidate);
    if (taken.length === 0) return;
    for (const item of taken) queued.current.add(item.filepath);
    void runPass(taken);
  }, [images]);

  return thumbnails;
}
