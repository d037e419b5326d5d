import { describe, expect, it } from 'vitest';
import { createLogStore } from '../testing/fake/logs';
import type { ProcessingLog } from '../native/logRecords';
import { clearAllLogs, LOGS_REMAIN } from './clearAllLogs';
import { LOG_LIST_LIMIT } from './logFormat';

const storedLogs = (count: number): ProcessingLog[] =>
  Array.from({ length: count }, (_, index) => ({
    id: index + 1,
    totalFiles: 1,
    processedFiles: 1,
    successfulFiles: 1,
    failedFiles: 0,
    startTime: '2025-03-01T10:00:00.000Z',
    endTime: '2025-03-01T10:00:01.000Z',
    settingsSummary: 'Default',
    createdAt: `2025-03-01 10:${String(Math.floor(index / 60)).padStart(2, '0')}:${String(index % 60).padStart(2, '0')}`,
  }));

/** The fake store behind the two calls Clear All makes, with every call recorded. */
function storeWith(count: number, options: { failing?: number[]; surviving?: number[] } = {}) {
  const store = createLogStore({ logs: storedLogs(count), failingDeletes: options.failing });
  const surviving = new Set(options.surviving ?? []);
  const calls: string[] = [];
  const newest = () =>
    store.get_processing_logs('get_processing_logs', {
      offset: 0,
      limit: LOG_LIST_LIMIT,
    }) as ProcessingLog[];
  return {
    calls,
    newest,
    count: () => store.get_processing_logs_count(),
    deletion: {
      fetchNewest: async () => {
        calls.push('list');
        return newest();
      },
      remove: async (logId: number) => {
        calls.push(`delete ${logId}`);
        // A delete that answers success and leaves the log where it was.
        if (surviving.has(logId)) return;
        store.delete_processing_log('delete_processing_log', { logId });
      },
    },
  };
}

describe('clearing all logs', () => {
  it('deletes every stored log, the listed ones first in list order, one call at a time', async () => {
    const store = storeWith(150);
    const listed = store.newest();
    await clearAllLogs(listed, store.deletion);
    expect(store.count()).toBe(0);
    const deletes = store.calls.filter((call) => call.startsWith('delete'));
    expect(deletes).toHaveLength(150);
    expect(deletes.slice(0, 100)).toEqual(listed.map((log) => `delete ${log.id}`));
    expect(store.calls.filter((call) => call === 'list')).toHaveLength(2);
  });

  it('asks the store when the list in hand is empty', async () => {
    const store = storeWith(3);
    await clearAllLogs([], store.deletion);
    expect(store.count()).toBe(0);
  });

  it('stops at the first failed delete', async () => {
    const store = storeWith(150, { failing: [148] });
    await expect(clearAllLogs(store.newest(), store.deletion)).rejects.toBe(
      'Failed to delete processing log: database is locked',
    );
    expect(store.calls).toEqual(['delete 150', 'delete 149', 'delete 148']);
    expect(store.count()).toBe(148);
  });

  it('ends when the store answers only logs it has tried already', async () => {
    const store = storeWith(150, { surviving: [120, 20] });
    await expect(clearAllLogs(store.newest(), store.deletion)).rejects.toBe(LOGS_REMAIN);
    expect(store.newest().map((log) => log.id)).toEqual([120, 20]);
    expect(store.calls.filter((call) => call === 'delete 120')).toHaveLength(1);
    expect(store.calls.filter((call) => call.startsWith('delete'))).toHaveLength(150);
  });
});
