import type { ToastApi } from '../../notifications/toastTypes';
import { uploadFailureText } from './uploadFailureText';

/** What the image reader tells about one stored photo. */
export type UploadedImageInfo = { filename: string };

/** The steps that take one announced photo into the library. */
export type UploadIntakeSteps<Info extends UploadedImageInfo> = {
  readInfo: (filePath: string) => Promise<Info>;
  save: (info: Info) => Promise<void>;
  /** Shows page 1 again; reports its own failure and never throws. */
  loadFirstPage: () => Promise<void>;
};

/**
 * Takes one photo that the upload server announced into the library: reads
 * it, saves it as a pending entry, shows page 1, and says so in a toast.
 */
export async function takeInUploadedFile<Info extends UploadedImageInfo>(
  payload: unknown,
  steps: UploadIntakeSteps<Info>,
  toasts: Pick<ToastApi, 'showSuccess' | 'showError'>,
): Promise<void> {
  try {
    const info = await steps.readInfo((payload as { file_path: string }).file_path);
    await steps.save(info);
    await steps.loadFirstPage();
    toasts.showSuccess('Mobile upload successful', `Added ${info.filename} to library`);
  } catch (error) {
    console.error('Failed to process uploaded file:', error);
    toasts.showError('Failed to process uploaded file', uploadFailureText(error));
  }
}
