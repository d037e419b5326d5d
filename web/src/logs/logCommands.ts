import { invoke } from '../native/bridge';
import type { ProcessingLog, ProcessingLogItem } from '../native/logRecords';
import { ITEMS_PER_PAGE, LOG_LIST_LIMIT } from './logFormat';

/** The newest stored logs, as many as the list shows. */
export function fetchNewestLogs(): Promise<ProcessingLog[]> {
  return invoke<ProcessingLog[]>('get_processing_logs', { offset: 0, limit: LOG_LIST_LIMIT });
}

export function fetchItemCount(logId: number): Promise<number> {
  return invoke<number>('get_processing_log_items_count', { logId });
}

export function fetchItemPage(logId: number, page: number): Promise<ProcessingLogItem[]> {
  return invoke<ProcessingLogItem[]>('get_processing_log_items_paginated', {
    logId,
    offset: (page - 1) * ITEMS_PER_PAGE,
    limit: ITEMS_PER_PAGE,
  });
}

export async function deleteLog(logId: number | undefined): Promise<void> {
  await invoke('delete_processing_log', { logId });
}
