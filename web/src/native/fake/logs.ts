import { type Args, integer, record } from './args';

export type ProcessingLog = {
  id?: number;
  totalFiles: number;
  processedFiles: number;
  successfulFiles: number;
  failedFiles: number;
  startTime: string;
  endTime: string;
  settingsSummary: string;
  createdAt?: string;
};

export type ProcessingLogItem = {
  id?: number;
  logId: number;
  filename: string;
  filepath: string;
  fileSize: number;
  originalWidth?: number | null;
  originalHeight?: number | null;
  resizeApplied: boolean;
  watermarkApplied: boolean;
  outputFormat?: string | null;
  success: boolean;
  errorMessage?: string | null;
  createdAt?: string;
};

const LOG_FIELDS = ['totalFiles', 'processedFiles', 'successfulFiles', 'failedFiles', 'startTime', 'endTime', 'settingsSummary'];
const ITEM_FIELDS = ['logId', 'filename', 'filepath', 'fileSize', 'resizeApplied', 'watermarkApplied', 'success'];

/** The database's own current timestamp: UTC, no zone mark. */
function sqliteNow(): string {
  return new Date().toISOString().slice(0, 19).replace('T', ' ');
}

/** Processing logs and their items; newest log first, items oldest first. */
export function createLogStore() {
  let logs: ProcessingLog[] = [];
  let items: ProcessingLogItem[] = [];
  let nextLogId = 1;
  let nextItemId = 1;

  const newestFirst = () => [...logs].sort((a, b) => (b.id ?? 0) - (a.id ?? 0));
  const itemsOf = (logId: number) => items.filter((item) => item.logId === logId);

  return {
    save_processing_log: (cmd: string, args: Args) => {
      const log = record<ProcessingLog>(cmd, args, 'log', LOG_FIELDS);
      const id = nextLogId++;
      const fields = Object.fromEntries(LOG_FIELDS.map((key) => [key, log[key as keyof ProcessingLog]]));
      logs.push({ id, ...(fields as Omit<ProcessingLog, 'id'>), createdAt: sqliteNow() });
      return id;
    },
    save_processing_log_item: (cmd: string, args: Args) => {
      const item = record<ProcessingLogItem>(cmd, args, 'item', ITEM_FIELDS);
      if (!logs.some((log) => log.id === item.logId)) {
        throw 'Failed to save processing log item: FOREIGN KEY constraint failed';
      }
      const id = nextItemId++;
      items.push({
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
        createdAt: sqliteNow(),
      });
      return id;
    },
    get_processing_logs: (cmd: string, args: Args) => {
      const offset = integer(cmd, args, 'offset');
      const limit = integer(cmd, args, 'limit');
      return newestFirst().slice(Math.max(offset, 0), Math.max(offset, 0) + Math.max(limit, 0));
    },
    get_processing_logs_count: () => logs.length,
    get_processing_log_items: (cmd: string, args: Args) => itemsOf(integer(cmd, args, 'logId')),
    get_processing_log_items_count: (cmd: string, args: Args) => itemsOf(integer(cmd, args, 'logId')).length,
    get_processing_log_items_paginated: (cmd: string, args: Args) => {
      const logId = integer(cmd, args, 'logId');
      const offset = Math.max(integer(cmd, args, 'offset'), 0);
      const limit = Math.max(integer(cmd, args, 'limit'), 0);
      return itemsOf(logId).slice(offset, offset + limit);
    },
    delete_processing_log: (cmd: string, args: Args) => {
      const logId = integer(cmd, args, 'logId');
      logs = logs.filter((log) => log.id !== logId);
      items = items.filter((item) => item.logId !== logId);
      return null;
    },
  };
}
