import { useEffect } from 'react';
import { isInShell, listen, type UnlistenFn } from '../native/bridge';

/** Entry points for the native side: "show-about" and "show-preferences". */
export function useMenuEvents(onShowAbout: () => void, onShowPreferences: () => void) {
  useEffect(() => {
    if (!isInShell()) return;
    const unlistens: UnlistenFn[] = [];
    let unmounted = false;
    void (async () => {
      try {
        for (const [event, handler] of [
          ['show-about', onShowAbout],
          ['show-preferences', onShowPreferences],
        ] as const) {
          const stop = await listen(event, () => handler());
          if (unmounted) stop();
          else unlistens.push(stop);
        }
      } catch (error) {
        console.debug('Failed to listen to menu events:', error);
      }
    })();
    return () => {
      unmounted = true;
      unlistens.forEach((stop) => stop());
    };
  }, [onShowAbout, onShowPreferences]);
}
