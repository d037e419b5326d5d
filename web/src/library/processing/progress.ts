import type { BatchProgress } from '../../native/batchRecords';

/** What the progress dialog shows. */
export type ProgressRecord = {
  current: number;
  total: number;
  currentFile: string;
  /** Set only once a run's batch has answered. */
  successCount?: number;
  errorCount?: number;
};

export function progressFromEvent(payload: BatchProgress): ProgressRecord {
  return { current: payload.current, total: payload.total, currentFile: payload.current_file };
}

/** The record shown once the batch has answered. */
export function finalProgress(
  fileCount: number,
  successCount: number,
  errorCount: number,
  cancelled: boolean,
): ProgressRecord {
  return {
    current: cancelled ? successCount + errorCount : fileCount,
    total: fileCount,
    currentFile: cancelled ? 'Cancelled' : 'Completed',
    successCount,
    errorCount,
  };
}

/** Width of the bar's fill in per cent; nothing before the first event. */
export function progressPercent(progress: ProgressRecord | null): number {
  if (!progress || progress.total <= 0) return 0;
  return (progress.current / progress.total) * 100;
}
