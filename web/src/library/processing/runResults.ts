import type { ProcessResult } from '../../native/batchRecords';

/** One handled file of a run. */
export type RunEntry<File> = { success: boolean; image: File; errorMessage?: string };

/** The failure text of a result, under any of the keys it may come with. */
export function resultErrorText(result: unknown): string {
  if (result !== null && typeof result === 'object') {
    const fields = result as Record<string, unknown>;
    for (const key of ['errorMessage', 'error_message', 'error']) {
      const value = fields[key];
      if (typeof value === 'string' && value !== '') return value;
    }
  }
  return 'Unknown error';
}

/**
 * Pairs the batch's results with the run's files by position: the result at
 * position i belongs to file i. Files past the last result were not reached
 * (the run stopped early).
 */
export function matchResultsByPosition<File>(
  files: readonly File[],
  results: readonly unknown[],
): { entries: RunEntry<File>[]; unreached: File[] } {
  const handled = Math.min(files.length, results.length);
  const entries = results.slice(0, handled).map((result, index): RunEntry<File> => {
    const image = files[index];
    if (
      result !== null &&
      typeof result === 'object' &&
      (result as ProcessResult).success === true
    ) {
      return { success: true, image };
    }
    return { success: false, image, errorMessage: resultErrorText(result) };
  });
  return { entries, unreached: files.slice(handled) };
}
