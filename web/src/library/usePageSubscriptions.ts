import { useEffect, useRef } from 'react';
import { listen, type UnlistenFn } from '../native/bridge';

export type PageEventHandlers = Record<string, (payload: unknown) => void>;

/**
 * Holds one subscription per named event while the page is shown, ended and
 * taken again whenever the shown page number changes. Handlers are read at
 * delivery, so they may change between renders without a new subscription.
 */
export function usePageSubscriptions(currentPage: number, handlers: PageEventHandlers) {
  const latest = useRef(handlers);
  useEffect(() => {
    latest.current = handlers;
  });
  const events = Object.keys(handlers).sort().join('\n');

  useEffect(() => {
    if (events === '') return;
    let ended = false;
    const unlistens: UnlistenFn[] = [];
    for (const event of events.split('\n')) {
      // An ended subscription stays registered until its listen is answered;
      // meanwhile it must not take an event that the renewed one takes too.
      listen(event, (payload) => {
        if (!ended) latest.current[event]?.(payload);
      }).then(
        (unlisten) => (ended ? unlisten() : unlistens.push(unlisten)),
        (error) => console.error(`Failed to listen to ${event}:`, error),
      );
    }
    return () => {
      ended = true;
      unlistens.forEach((unlisten) => unlisten());
    };
  }, [currentPage, events]);
}
