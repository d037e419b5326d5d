import { useEffect, useRef, useState } from 'react';
import { newUuidV4 } from '../lib/uuid';
import { type DragDropEvent, isInShell, onDragDrop } from '../native/bridge';
import { classifyDroppedPaths, newItemsFromDrop } from './dropIntake';
import { fileItemFromImageItem, type ImageItem, nowText } from './imageItem';
import type { ImagesChange } from './imageListTypes';
import { getImageFileInfo, getImageFilesInFolder, saveFileItems } from './libraryCommands';

const readers = { imageFileInfo: getImageFileInfo, imageFilesInFolder: getImageFilesInFolder };

/**
 * Makes the list the window's drop target (only inside the shell, which
 * reports drags): the drag overlay while files hover, and the intake of a
 * drop, one at a time.
 */
export function useDropIntake(
  images: ImageItem[],
  onImagesChange: ImagesChange,
  onDropSuccess: (count: number) => void,
) {
  const [dragging, setDragging] = useState(false);
  const [dropping, setDropping] = useState(false);
  const droppingRef = useRef(false);
  const latest = useRef({ images, onImagesChange, onDropSuccess });

  useEffect(() => {
    latest.current = { images, onImagesChange, onDropSuccess };
  }, [images, onImagesChange, onDropSuccess]);

  useEffect(() => {
    if (!isInShell()) return;

    const takeIn = async (paths: string[]) => {
      try {
        if (paths.length === 0) return;
        const classified = await classifyDroppedPaths(paths, readers);
        const items = newItemsFromDrop(classified, latest.current.images, nowText(), newUuidV4);
        if (items.length === 0) return;
        const now = nowText();
        try {
          await saveFileItems(items.map((item) => fileItemFromImageItem(item, now, now)));
        } catch (error) {
          console.error('Failed to save dropped files to database:', error);
          return;
        }
        latest.current.onImagesChange((current) => [...items, ...current]);
        latest.current.onDropSuccess(items.length);
      } catch (error) {
        console.error('Failed to process dropped files:', error);
      }
    };

    const handle = (event: DragDropEvent) => {
      if (event.type === 'enter') setDragging(true);
      else if (event.type === 'leave') setDragging(false);
      else if (event.type === 'drop') {
        setDragging(false);
        if (droppingRef.current) return;
        droppingRef.current = true;
        setDropping(true);
        void takeIn(event.paths).finally(() => {
          droppingRef.current = false;
          setDropping(false);
        });
      }
    };

    let gone = false;
    let unlisten: (() => void) | null = null;
    onDragDrop(handle).then(
      (stop) => {
        if (gone) stop();
        else unlisten = stop;
      },
      (error) => console.error('Failed to set up drag and drop listeners:', error),
    );
    return () => {
      gone = true;
      unlisten?.();
    };
  }, []);

  return { dragging, dropping };
}
