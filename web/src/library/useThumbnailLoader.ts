import { useEffect, useRef, useState } from 'react';
import { fileItemFromImageItem, type ImageItem, nowText } from './imageItem';
import type { ImagesChange } from './imageListTypes';
import { detailsChanged, isComplete, needsDetails } from './entryCompleteness';
import {
  generateThumbnailFile,
  getFileMetadata,
  getOrGenerateThumbnailName,
  saveFileItems,
} from './libraryCommands';

/** Entries worked on at once; the next chunk starts when the whole chunk has finished. */
export const LOAD_CHUNK = 5;

export type ThumbnailMap = Record<string, string>;

const hasId = (item: ImageItem) => item.id !== undefined && item.id !== null;

function withoutPaths(map: ThumbnailMap, keep: Set<string>): ThumbnailMap {
  const kept = Object.entries(map).filter(([path]) => keep.has(path));
  return kept.length === Object.keys(map).length ? map : Object.fromEntries(kept);
}

/**
 * Completes the entries of the shown page behind the rows: reads missing
 * details, assigns missing thumbnail names, saves what changed, and fetches a
 * thumbnail for every row. One worker goes through the latest list in chunks,
 * so at most LOAD_CHUNK reads wait on the native side at any time.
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
  const inFlight = useRef(new Set<string>());
  const done = useRef(new Set<string>());
  const attempted = useRef(new WeakSet<ImageItem>());
  const running = useRef(false);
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
            const now = nowText();
            await saveFileItems([fileItemFromImageItem(copy, copy.createdAt ?? now, now)]);
            attempted.current.add(copy);
            change.current((current) =>
              current.map((entry) => (entry.filepath === path ? copy : entry)),
            );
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

    const run = async () => {
      running.current = true;
      try {
        while (mounted.current) {
          const chunk = latest.current.filter(isCandidate).slice(0, LOAD_CHUNK);
          if (chunk.length === 0) break;
          await Promise.all(chunk.map(loadOne));
        }
      } finally {
        running.current = false;
      }
    };

    if (!running.current) void run();
  }, [images]);

  return thumbnails;
}
