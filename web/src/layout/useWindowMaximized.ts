import { useCallback, useEffect, useState } from 'react';
import { invoke, isInShell, onWindowResized, type UnlistenFn } from '../native/bridge';

/** Whether the main window is maximized; asked again on every resize. Always false outside the shell. */
export function useWindowMaximized() {
  const [maximized, setMaximized] = useState(false);

  const refresh = useCallback(async () => {
    if (!isInShell()) return;
    try {
      setMaximized(await invoke<boolean>('is_window_maximized'));
    } catch (error) {
      console.debug('Failed to check window maximized state:', error);
    }
  }, []);

  useEffect(() => {
    if (!isInShell()) return;
    let unlisten: UnlistenFn | null = null;
    let unmounted = false;
    void (async () => {
      await refresh();
      try {
        const stop = await onWindowResized(() => void refresh());
        if (unmounted) stop();
        else unlisten = stop;
      } catch (error) {
        console.debug('Failed to setup window listeners:', error);
      }
    })();
    return () => {
      unmounted = true;
      unlisten?.();
    };
  }, [refresh]);

  return { maximized, refresh };
}
