import { useCallback, useEffect, useRef, useState } from 'react';
import { useLanguage } from '../i18n/useLanguage';
import { useNewestRequest } from '../lib/useNewestRequest';
import type { ProcessingLog, ProcessingLogItem } from '../native/logRecords';
import { useToastContext } from '../notifications/ToastContext';
import { clearAllLogs } from './clearAllLogs';
import { deleteLog, fetchItemCount, fetchItemPage, fetchNewestLogs } from './logCommands';
import { failureDetail } from './logFormat';

/** The logs page's state and actions; nothing outlives the page. */
export function useProcessingLogs() {
  const { t } = useLanguage();
  const { showSuccess, showError } = useToastContext();
  const [logs, setLogs] = useState<ProcessingLog[]>([]);
  const [selectedLog, setSelectedLog] = useState<ProcessingLog | null>(null);
  const [items, setItems] = useState<ProcessingLogItem[]>([]);
  const [itemCount, setItemCount] = useState(0);
  const [currentPage, setCurrentPage] = useState(1);
  const [listLoading, setListLoading] = useState(true);
  const [itemsLoading, setItemsLoading] = useState(false);
  const [deleteTarget, setDeleteTarget] = useState<ProcessingLog | null>(null);
  const [clearAllOpen, setClearAllOpen] = useState(false);
  // Only the latest item request may change what is shown: an answer for a
  // log or page the user has left meanwhile is dropped.
  const itemRequests = useNewestRequest();
  // A second press while a confirmed action still runs would send it twice.
  const confirming = useRef(false);

  const fail = useCallback(
    (titleKey: string, error: unknown) => {
      console.error(`Logs page, ${titleKey}:`, error);
      showError(t(titleKey), failureDetail(error));
    },
    [t, showError],
  );

  const loadLogs = useCallback(async () => {
    setListLoading(true);
    try {
      setLogs(await fetchNewestLogs());
    } catch (error) {
      fail('logs.failedToLoad', error);
    } finally {
      setListLoading(false);
    }
  }, [fail]);

  useEffect(() => {
    void loadLogs();
    // Loaded once on entering the page; a language switch does not reload.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const loadItems = async (logId: number, page: number) => {
    const latest = itemRequests.begin();
    setItemsLoading(true);
    try {
      const count = await fetchItemCount(logId);
      if (!latest()) return;
      setItemCount(count);
      const pageItems = await fetchItemPage(logId, page);
      if (latest()) setItems(pageItems);
    } catch (error) {
      if (latest()) fail('logs.failedToLoadDetails', error);
    } finally {
      if (latest()) setItemsLoading(false);
    }
  };

  const forgetSelection = () => {
    itemRequests.begin();
    setItemsLoading(false);
    setSelectedLog(null);
    setItems([]);
  };

  const selectLog = (log: ProcessingLog) => {
    setSelectedLog(log);
    setCurrentPage(1);
    if (log.id !== undefined && log.id !== null) void loadItems(log.id, 1);
  };

  const changePage = (page: number) => {
    setCurrentPage(page);
    if (selectedLog?.id !== undefined && selectedLog.id !== null)
      void loadItems(selectedLog.id, page);
  };

  const runOnce = async (action: () => Promise<void>) => {
    if (confirming.current) return;
    confirming.current = true;
    try {
      await action();
    } finally {
      confirming.current = false;
    }
  };

  const confirmDelete = () =>
    runOnce(async () => {
      const log = deleteTarget;
      if (!log) return;
      try {
        await deleteLog(log.id);
        showSuccess(t('logs.deletedSuccessfully'));
        setLogs((current) => current.filter((entry) => entry.id !== log.id));
        if (selectedLog && selectedLog.id === log.id) forgetSelection();
      } catch (error) {
        fail('logs.failedToDelete', error);
      } finally {
        setDeleteTarget(null);
      }
    });

  const confirmClearAll = () =>
    runOnce(async () => {
      try {
        await clearAllLogs(logs, {
          fetchNewest: fetchNewestLogs,
          remove: (logId) => deleteLog(logId),
        });
      } catch (error) {
        // The dialog stays open and the list as it was until the next load.
        fail('logs.failedToClear', error);
        return;
      }
      setLogs([]);
      forgetSelection();
      setClearAllOpen(false);
      showSuccess(t('logs.allClearedSuccessfully'));
    });

  return {
    logs,
    selectedLog,
    items,
    itemCount,
    currentPage,
    listLoading,
    itemsLoading,
    deleteTarget,
    clearAllOpen,
    loadLogs,
    selectLog,
    changePage,
    askDelete: setDeleteTarget,
    cancelDelete: () => setDeleteTarget(null),
    confirmDelete,
    askClearAll: () => setClearAllOpen(true),
    cancelClearAll: () => setClearAllOpen(false),
    confirmClearAll,
  };
}

export type ProcessingLogsState = ReturnType<typeof useProcessingLogs>;
