import { useCallback, useRef, useState } from 'react';
import { errorToText } from '../../notifications/errorToText';
import { useToastContext } from '../../notifications/ToastContext';
import { getServerQrCode, startHttpServer, stopHttpServer, UPLOAD_PORT } from './uploadCommands';

/** The server needs a moment to listen before its code is worth showing. */
export const QR_DELAY_MS = 1000;

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export type MobileUpload = {
  dialogShown: boolean;
  /** The code's data URL; empty while there is none. */
  qrImage: string;
  /** The page believes the server runs: the toolbar button is active and stops it. */
  serviceRunning: boolean;
  /** A start is under way: the dialog shows its spinner. */
  serviceStarting: boolean;
  start: () => Promise<void>;
  stop: () => Promise<void>;
  /** The toolbar button: stops a running service, otherwise starts one. */
  toggle: () => Promise<void>;
};

/** The phone upload service of the library page: starting, showing its code, stopping. */
export function useMobileUpload(): MobileUpload {
  const { showSuccess, showError } = useToastContext();
  const [dialogShown, setDialogShown] = useState(false);
  const [qrImage, setQrImage] = useState('');
  const [serviceRunning, setServiceRunning] = useState(false);
  const [serviceStarting, setServiceStarting] = useState(false);
  // Read by the guards at once, before React renders the new state: two clicks
  // in one frame must not start twice.
  const running = useRef(false);
  const starting = useRef(false);

  const markRunning = useCallback((value: boolean) => {
    running.current = value;
    setServiceRunning(value);
  }, []);
  const markStarting = useCallback((value: boolean) => {
    starting.current = value;
    setServiceStarting(value);
  }, []);

  const start = useCallback(async () => {
    if (running.current || starting.current) return;
    markStarting(true);
    setDialogShown(true);
    let serverStarted = false;
    try {
      await startHttpServer(UPLOAD_PORT);
      serverStarted = true;
      markRunning(true);
      showSuccess('Mobile Upload Ready', `Service is running on port ${UPLOAD_PORT}`);
      await wait(QR_DELAY_MS);
      setQrImage(await getServerQrCode());
      markStarting(false);
    } catch (error) {
      // Without a code the page shows the service off: it must not go on
      // listening on the network behind the user's back.
      if (serverStarted) {
        await stopHttpServer().catch((stopError) =>
          console.error('Failed to stop mobile upload after a failed start:', stopError),
        );
      }
      showError('Failed to start mobile upload', errorToText(error));
      markRunning(false);
      setDialogShown(false);
      markStarting(false);
    }
  }, [markRunning, markStarting, showError, showSuccess]);

  const stop = useCallback(async () => {
    try {
      await stopHttpServer();
      showSuccess('Mobile Upload Stopped', 'Mobile upload service has been stopped');
    } catch (error) {
      console.error('Failed to stop mobile upload:', error);
      showError('Stop Service Failed', 'Failed to stop mobile upload service');
    }
    setDialogShown(false);
    setQrImage('');
    markRunning(false);
  }, [markRunning, showError, showSuccess]);

  const toggle = useCallback(() => (running.current ? stop() : start()), [start, stop]);

  return { dialogShown, qrImage, serviceRunning, serviceStarting, start, stop, toggle };
}
