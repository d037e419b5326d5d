import { useCallback, useRef, useState } from 'react';
import { invoke } from '../../native/bridge';
import { useToastContext } from '../../notifications/ToastContext';
import type { BatchProgress } from '../../native/batchRecords';
import { progressFromEvent, type ProgressRecord } from './progress';
import { type RunPage, runProcessing } from './processingRun';

/** The library page's processing run: its state, its handlers and what the progress dialog shows. */
export function useProcessingRun({ settings, shownPage, loadPage }: RunPage) {
  const toasts = useToastContext();
  const [isProcessing, setIsProcessing] = useState(false);
  const [dialogShown, setDialogShown] = useState(false);
  const [progress, setProgress] = useState<ProgressRecord | null>(null);
  // Read only once the batch has answered; the page shows nothing of it.
  const cancelRequested = useRef(false);
  // Set at the press, before the first await: the running flag comes only after the
  // guards' commands have answered, so a double click would otherwise start two runs.
  const runStarting = useRef(false);

  // The page holds the "batch-progress" subscription and hands each payload here,
  // whether or not a run of this page is under way.
  const onBatchProgress = useCallback(
    (payload: unknown) => setProgress(progressFromEvent(payload as BatchProgress)),
    [],
  );

  const handleStartProcessing = useCallback(async () => {
    if (runStarting.current) return;
    runStarting.current = true;
    try {
      await runProcessing(
        invoke,
        toasts,
        { settings, shownPage, loadPage },
        {
          started: () => {
            setIsProcessing(true);
            setDialogShown(true);
            setProgress(null);
          },
          showProgress: setProgress,
          cancelRequested: () => cancelRequested.current,
          finished: () => {
            setIsProcessing(false);
            cancelRequested.current = false;
          },
        },
      );
    } finally {
      runStarting.current = false;
    }
  }, [toasts, settings, shownPage, loadPage]);

  const handleCancelProcessing = useCallback(async () => {
    console.log('handleCancelProcessing (LibraryPage) called');
    cancelRequested.current = true;
    try {
      console.log('Invoking cancel_processing command (LibraryPage)');
      await invoke('cancel_processing');
      console.log('cancel_processing command invoked (LibraryPage)');
    } catch (error) {
      console.error('Failed to cancel processing in LibraryPage:', error);
    }
  }, []);

  const hideDialog = useCallback(() => setDialogShown(false), []);

  return {
    isProcessing,
    handleStartProcessing,
    handleCancelProcessing,
    onBatchProgress,
    progressDialog: {
      isOpen: dialogShown,
      progress,
      isProcessing,
      onCancel: isProcessing ? handleCancelProcessing : hideDialog,
    },
  };
}
