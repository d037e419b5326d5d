import { useCallback } from 'react';
import { useToastContext } from '../../notifications/ToastContext';
import { fileItemFromImageItem, type ImageFileInfo, newImageItem, nowText } from '../imageItem';
import { getImageFileInfo, saveFileItems } from '../libraryCommands';
import { takeInUploadedFile, type UploadIntakeSteps } from './uploadIntake';

/** Saves an uploaded photo as a new pending entry without a thumbnail name. */
async function saveUploadedImage(info: ImageFileInfo) {
  const now = nowText();
  await saveFileItems([fileItemFromImageItem(newImageItem(info, now), now, now)]);
}

/**
 * The library page's handler of "file-uploaded": each announced photo is
 * taken into the list on its own, and page 1 is shown again.
 */
export function useUploadIntake(loadPage: (page: number) => Promise<void>) {
  const toasts = useToastContext();
  return useCallback(
    (payload: unknown) => {
      const steps: UploadIntakeSteps<ImageFileInfo> = {
        readInfo: getImageFileInfo,
        save: saveUploadedImage,
        loadFirstPage: () => loadPage(1),
      };
      void takeInUploadedFile(payload, steps, toasts);
    },
    [loadPage, toasts],
  );
}
