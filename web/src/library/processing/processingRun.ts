import { errorToText } from '../../notifications/errorToText';
import type { ToastApi } from '../../notifications/toastTypes';
import { type FileItemView, type ImageItem, imageItemFromFileItem, nowText } from '../imageItem';
import { type PageSettings, processingSettingsFromPage } from '../pageSettings';
import { finalProgress, type ProgressRecord } from './progress';
import { type Invoke, saveRunLog } from './runLog';
import { matchResultsByPosition, type RunEntry } from './runResults';

/** What a run takes from the library page. */
export type RunPage = {
  settings: PageSettings | null;
  /** The list page shown when the run starts, loaded again at its end. */
  shownPage: number;
  /** Loads a list page; reports its own failure and never fails. */
  loadPage: (page: number) => Promise<void>;
};

/** How a run shows itself on the page. */
export type RunView = {
  started: () => void;
  showProgress: (progress: ProgressRecord) => void;
  cancelRequested: () => boolean;
  finished: () => void;
};

type Toasts = Pick<ToastApi, 'showSuccess' | 'showWarning' | 'showError'>;

/** The checks before a run; gives the whole library, or null after telling why not. */
async function libraryToProcess(invoke: Invoke, toasts: Toasts, settings: PageSettings | null) {
  if (!settings) {
    toasts.showWarning('Settings not loaded, please try again later');
    return null;
  }
  if (settings.outputFolder.trim() === '') {
    toasts.showError(
      'Output folder is not set',
      'Please configure the output folder in Settings before processing images.',
    );
    return null;
  }
  try {
    if (!(await invoke<boolean>('check_dir_exists', { path: settings.outputFolder }))) {
      toasts.showError(
        'Output folder does not exist',
        'The configured output folder does not exist. Please set a valid output folder in Settings before processing images.',
      );
      return null;
    }
  } catch (error) {
    const detail =
      error instanceof Error ? error.message : 'Unknown error when checking output folder.';
    toasts.showError('Failed to verify output folder', detail);
    return null;
  }
  let files: ImageItem[];
  try {
    files = ((await invoke<FileItemView[] | null>('get_all_file_items')) ?? []).map(
      imageItemFromFileItem,
    );
  } catch (error) {
    toasts.showError('Failed to load images', errorToText(error));
    return null;
  }
  if (files.length === 0) {
    toasts.showWarning('No images to process');
    return null;
  }
  return files;
}

const setStatus = (invoke: Invoke, file: ImageItem, status: string, error: string | null = null) =>
  invoke('update_file_processing_status', { filepath: file.filepath, status, error });

/** The whole library through one batch with the page's preset, from the checks to the outcome toasts. */
export async function runProcessing(
  invoke: Invoke,
  toasts: Toasts,
  page: RunPage,
  view: RunView,
): Promise<void> {
  const { settings, shownPage, loadPage } = page;
  const files = await libraryToProcess(invoke, toasts, settings);
  if (!settings || !files) return;

  view.started();
  const startTime = nowText();
  const entries: RunEntry<ImageItem>[] = [];
  // Files marked "processing" and those whose status the run has settled again.
  let marked = 0;
  const settled = new Set<ImageItem>();
  try {
    const runSettings = processingSettingsFromPage(settings, 'run');
    // Reset before marking, so a cancel made while the statuses are written still reaches the batch.
    await invoke('reset_batch_counter');
    await invoke('reset_cancel_flag');
    for (const file of files) {
      marked += 1;
      await setStatus(invoke, file, 'processing');
    }
    const results = await invoke<unknown[] | null>('process_images_batch', {
      inputPaths: files.map((file) => file.filepath),
      settings: runSettings,
    });

    const matched = matchResultsByPosition(files, results ?? []);
    for (const entry of matched.entries) {
      if (entry.success) await setStatus(invoke, entry.image, 'completed');
      else await setStatus(invoke, entry.image, 'error', entry.errorMessage);
      settled.add(entry.image);
      entries.push(entry);
    }
    for (const file of matched.unreached) {
      await setStatus(invoke, file, 'pending');
      settled.add(file);
    }

    const endTime = nowText();
    const cancelled = view.cancelRequested();
    const successes = entries.filter((entry) => entry.success).length;
    const failures = entries.length - successes;
    view.showProgress(finalProgress(files.length, successes, failures, cancelled));
    await saveRunLog(invoke, settings, entries, startTime, endTime).catch(() => {});
    await loadPage(shownPage);

    if (cancelled) {
      toasts.showWarning(
        'Processing Cancelled',
        `Processed ${successes + failures} of ${files.length} images.`,
      );
      return;
    }
    if (successes > 0) {
      toasts.showSuccess('Processing completed', `Successfully processed ${successes} images`);
      if (settings.openOutputFolderAfterProcess) {
        try {
          await invoke('open_output_folder', { path: settings.outputFolder });
        } catch (error) {
          console.error('Failed to open output folder:', error);
        }
      }
      if (settings.clearListAfterProcess && failures === 0) {
        try {
          await invoke('clear_file_items');
          await loadPage(1);
          toasts.showSuccess('Queue cleared', 'File list has been cleared');
        } catch (error) {
          console.error('Failed to clear file list:', error);
        }
      }
    }
    if (failures > 0) {
      toasts.showWarning(
        'Some images failed',
        `${failures} image(s) failed to process. Check the logs page for details.`,
      );
    }
  } catch (error) {
    const endTime = nowText();
    toasts.showError('Processing failed', errorToText(error));
    await saveRunLog(invoke, settings, entries, startTime, endTime).catch(() => {});
    // No entry may stay "processing" after the run: what the run marked and
    // did not settle goes back to "pending", as far as the store lets it.
    for (const file of files.slice(0, marked)) {
      if (!settled.has(file)) await setStatus(invoke, file, 'pending').catch(() => {});
    }
  } finally {
    view.finished();
  }
}
