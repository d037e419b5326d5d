import type { ProcessingLog, ProcessingLogItem } from '../../native/logRecords';
import { type Args, integer, record } from './args';

export type { ProcessingLog, ProcessingLogItem };

/** Logs and items stored before the page starts, and deletions that fail. */
export type LogSeed = {
  /** Stored as given; a missing `id` or `createdAt` is assigned as a save would. */
  logs?: ProcessingLog[];
  items?: ProcessingLogItem[];
  /** Ids of logs whose deletion fails, as it does on a locked database. */
  failingDeletes?: number[];
};

const LOG_FIELDS = [
  'totalFiles',
  'processedFiles',
  'successfulFiles',
  'failedFiles',
  'startTime',
  'endTime',
  'settingsSummary',
];
const ITEM_FIELDS = [
  'logId',
  'filename',
  'filepath',
  'fileSize',
  'resizeApplied',
  'watermarkApplied',
  'success',
];

/** The database's own current timestamp: UTC, no zone mark. */
function sqliteNow(): string {
  return new Date().toISOString().slice(0, 19).replace('T', ' ');
}

/** LIMIT ? OFFSET ? as SQLite applies them: a negative offset is 0, a negative limit no bound. */
function sqlWindow<T>(rows: T[], offset: number, limit: number): T[] {
  const start = Math.max(offset, 0);
  return limit < 0 ? rows.slice(start) : rows.slice(start, start + limit);
}

const byCreation = (
  a: { id?: number; createdAt?: string },
  b: { id?: number; createdAt?: string },
) => (a.createdAt ?? '').localeCompare(b.createdAt ?? '') || (a.id ?? 0) - (b.id ?? 0);

function storedItem(item: ProcessingLogItem, id: number): ProcessingLogItem {
  return {
    id,
    logId: item.logId,
    filename: item.filename,
    filepath: item.filepath,
    fileSize: item.fileSize,
    originalWidth: item.originalWidth ?? null,
    originalHeight: item.originalHeight ?? null,
    resizeApplied: item.resizeApplied,
    watermarkApplied: item.watermarkApplied,
    outputFormat: item.outputFormat ?? null,
    success: item.success,
    errorMessage: item.errorMessage ?? null,
    createdAt: item.createdAt ?? sqliteNow(),
  };
}

/** Processing logs and their items; newest log first, items oldest first. */
export function createLogStore(seed: LogSeed = {}) {
  let logs: ProcessingLog[] = [];
  let items: ProcessingLogItem[] = [];
  let nextLogId = 1;
  let nextItemId = 1;
  const failingDeletes = new Set<number>();

  /** Stores logs and items as given (ids and times kept) and the logs whose delete fails. */
  const seedLogs = (logSeed: LogSeed) => {
    for (const id of logSeed.failingDeletes ?? []) failingDeletes.add(id);
    for (const log of logSeed.logs ?? []) {
      const id = log.id ?? nextLogId;
      nextLogId = Math.max(nextLogId, id + 1);
      logs.push({ ...log, id, createdAt: log.createdAt ?? sqliteNow() });
    }
    for (const item of logSeed.items ?? []) {
      const id = item.id ?? nextItemId;
      nextItemId = Math.max(nextItemId, id + 1);
      items.push(storedItem(item, id));
    }
  };
  seedLogs(seed);

  const newestFirst = () => [...logs].sort(byCreation).reverse();
  const itemsOf = (logId: number) => items.filter((item) => item.logId === logId).sort(byCreation);

  return {
    seedLogs,
    save_processing_log: (cmd: string, args: Args) => {
      const log = record<ProcessingLog>(cmd, args, 'log', LOG_FIELDS);
      const id = nextLogId++;
      const fields = Object.fromEntries(
        LOG_FIELDS.map((key) => [key, log[key as keyof ProcessingLog]]),
      );
      logs.push({ id, ...(fields as Omit<ProcessingLog, 'id'>), createdAt: sqliteNow() });
      return id;
    },
    save_processing_log_item: (cmd: string, args: Args) => {
      const item = record<ProcessingLogItem>(cmd, args, 'item', ITEM_FIELDS);
      if (!logs.some((log) => log.id === item.logId)) {
        throw 'Failed to save processing log item: FOREIGN KEY constraint failed';
      }
      const id = nextItemId++;
      items.push(storedItem({ ...item, createdAt: undefined }, id));
      return id;
    },
    get_processing_logs: (cmd: string, args: Args) => {
      const offset = integer(cmd, args, 'offset');
      const limit = integer(cmd, args, 'limit');
      return sqlWindow(newestFirst(), offset, limit);
    },
    get_processing_logs_count: () => logs.length,
    get_processing_log_items: (cmd: string, args: Args) => itemsOf(integer(cmd, args, 'logId')),
    get_processing_log_items_count: (cmd: string, args: Args) =>
      itemsOf(integer(cmd, args, 'logId')).length,
    get_processing_log_items_paginated: (cmd: string, args: Args) => {
      const logId = integer(cmd, args, 'logId');
      const offset = integer(cmd, args, 'offset');
      const limit = integer(cmd, args, 'limit');
      return sqlWindow(itemsOf(logId), offset, limit);
    },
    delete_processing_log: (cmd: string, args: Args) => {
      const logId = integer(cmd, args, 'logId');
      if (failingDeletes.has(logId)) throw 'Failed to delete processing log: database is locked';
      logs = logs.filter((log) => log.id !== logId);
      items = items.filter((item) => item.logId !== logId);
      return null;
    },
  };
}
