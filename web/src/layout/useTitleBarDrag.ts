import { type MouseEvent as ReactMouseEvent, useCallback, useEffect, useRef } from 'react';
import { invoke } from '../native/bridge';
import { DRAG_REGION_ATTRIBUTE } from '../native/dragRegion';

const ignore = () => {};

/**
 * Moving and maximizing the window from the title bar. Only presses on an
 * element that itself carries the drag attribute count (not its text or
 * buttons). A single press asks the shell to start moving the window on the
 * first pointer move after it, so a double press can still maximize.
 */
export function useTitleBarDrag() {
  const disarm = useRef<() => void>(ignore);

  useEffect(() => () => disarm.current(), []);

  return useCallback((event: ReactMouseEvent<HTMLElement>) => {
    const target = event.target as HTMLElement;
    const marker = target.getAttribute(DRAG_REGION_ATTRIBUTE);
    if (event.button !== 0 || marker === null || marker === 'false') return;
    event.preventDefault();
    event.stopPropagation();
    disarm.current();

    if (event.detail === 2) {
      invoke('plugin:window|internal_toggle_maximize').catch(ignore);
      return;
    }
    if (event.detail !== 1) return;

    const onMove = () => {
      stop();
      invoke('plugin:window|start_dragging').catch(ignore);
    };
    const stop = () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', stop);
      disarm.current = ignore;
    };
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', stop);
    disarm.current = stop;
  }, []);
}
