import type { MouseEvent as ReactMouseEvent } from 'react';
import { invoke } from '../native/bridge';
import { RESIZE_ZONES, type ResizeDirection } from './resizeEdges';

const ignore = () => {};

/**
 * The window has no frame of its own, so the page keeps thin bands along its
 * edges that hand a press to the shell's resize. A maximized window has none.
 */
export function ResizeEdges({ maximized }: { maximized: boolean }) {
  if (maximized) return null;
  const start = (direction: ResizeDirection) => (event: ReactMouseEvent<HTMLDivElement>) => {
    if (event.button !== 0) return;
    event.preventDefault();
    event.stopPropagation();
    // The press point anchors the resize, so the pointer's moves while the
    // request travels still count.
    invoke('plugin:window|start_resize_dragging', {
      value: direction,
      x: event.screenX,
      y: event.screenY,
    }).catch(ignore);
  };
  return (
    <>
      {RESIZE_ZONES.map(({ direction, cursor, style }) => (
        <div
          key={direction}
          aria-hidden="true"
          data-resize-edge={direction}
          onMouseDown={start(direction)}
          style={{ position: 'fixed', zIndex: 2147483647, cursor, ...style }}
        />
      ))}
    </>
  );
}
