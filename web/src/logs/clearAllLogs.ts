import type { ProcessingLog } from '../native/logRecords';

export type LogDeletion = {
  /** The newest stored logs, from the start. */
  fetchNewest: () => Promise<ProcessingLog[]>;
  remove: (logId: number) => Promise<void>;
};

/** Why Clear All stopped although every delete it sent succeeded. */
export const LOGS_REMAIN = 'Stored logs remain after deleting them';

const idsOf = (logs: ProcessingLog[]) =>
  logs.map((log) => log.id).filter((id): id is number => typeof id === 'number');

/**
 * Deletes every stored log, one call at a time: first the listed ones in list
 * order, then whatever the store still holds, asked for again from the start
 * until it answers none (the list shows only the newest, so more may be
 * stored). Rejects at the first failed call. A log that survives its own
 * deletion would come back in every answer, so an answer that holds only logs
 * already tried ends the work with LOGS_REMAIN instead of looping forever.
 */
export async function clearAllLogs(listed: ProcessingLog[], store: LogDeletion): Promise<void> {
  const tried = new Set<number>();
  let batch = listed;
  let asked = false;
  for (;;) {
    const fresh = idsOf(batch).filter((id) => !tried.has(id));
    if (fresh.length === 0) {
      if (asked && batch.length === 0) return;
      if (asked) throw LOGS_REMAIN;
    }
    for (const id of fresh) {
      tried.add(id);
      await store.remove(id);
    }
    batch = await store.fetchNewest();
    asked = true;
  }
}
