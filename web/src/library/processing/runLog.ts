import type { Bridge } from '../../native/bridge';
import type { ImageItem } from '../imageItem';
import type { RunEntry } from './runResults';
import { buildSettingsSummary, type SummarySettings } from './settingsSummary';

/** What a log item records of a file. */
export type LoggedFile = Pick<ImageItem, 'filename' | 'filepath' | 'size' | 'width' | 'height'>;

export type Invoke = Bridge['invoke'];

export function processingLogFor(
  entries: readonly RunEntry<LoggedFile>[],
  settings: SummarySettings,
  startTime: string,
  endTime: string,
) {
  const successfulFiles = entries.filter((entry) => entry.success).length;
  return {
    totalFiles: entries.length,
    processedFiles: entries.length,
    successfulFiles,
    failedFiles: entries.length - successfulFiles,
    startTime,
    endTime,
    settingsSummary: buildSettingsSummary(settings),
  };
}

/** The preset's choices for the run, not what the engine did to this file. */
export function logItemFor(entry: RunEntry<LoggedFile>, logId: number, settings: SummarySettings) {
  const { image } = entry;
  return {
    logId,
    filename: image.filename,
    filepath: image.filepath,
    fileSize: image.size,
    ...(image.width ? { originalWidth: image.width } : {}),
    ...(image.height ? { originalHeight: image.height } : {}),
    resizeApplied: settings.resizeEnabled,
    watermarkApplied: settings.watermarkEnabled,
    outputFormat: settings.outputFormat,
    success: entry.success,
    ...(entry.success ? {} : { errorMessage: entry.errorMessage }),
  };
}

/** Stores the run's log, then its items one after another; the first failure ends it. */
export async function saveRunLog(
  invoke: Invoke,
  settings: SummarySettings | null,
  entries: readonly RunEntry<LoggedFile>[],
  startTime: string,
  endTime: string,
): Promise<void> {
  if (!settings) return;
  const logId = await invoke<number>('save_processing_log', {
    log: processingLogFor(entries, settings, startTime, endTime),
  });
  for (const entry of entries) {
    await invoke('save_processing_log_item', { item: logItemFor(entry, logId, settings) });
  }
}
