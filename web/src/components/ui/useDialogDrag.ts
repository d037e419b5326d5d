import {
  type MouseEvent as ReactMouseEvent,
  type RefObject,
  useCallback,
  useEffect,
  useRef,
  useState,
} from 'react';

export type Point = { x: number; y: number };

/** Keeps a box of the given size inside the window; too large a box goes to 0. */
export function clampIntoWindow(position: Point, width: number, height: number): Point {
  const clamp = (value: number, room: number) =>
    room < 0 ? 0 : Math.min(Math.max(value, 0), room);
  return {
    x: clamp(position.x, window.innerWidth - width),
    y: clamp(position.y, window.innerHeight - height),
  };
}

/**
 * Dragging a dialog box by its handles. The position is null while the box is
 * centred; a drag gives it one, and the release pulls it back into the window.
 */
export function useDialogDrag(boxRef: RefObject<HTMLDivElement | null>, enabled: boolean) {
  const [position, setPosition] = useState<Point | null>(null);
  const [dragging, setDragging] = useState(false);
  const offset = useRef<Point>({ x: 0, y: 0 });
  const stopRef = useRef<(() => void) | null>(null);

  const onMouseDown = useCallback(
    (event: ReactMouseEvent) => {
      if (!enabled) return;
      const target = event.target as HTMLElement;
      const handle = target.closest('[data-draggable-header], [data-dialog-header]');
      if (!handle || !boxRef.current?.contains(handle)) return;
      const button = target.closest('button');
      if (button && !handle.contains(button)) return;
      event.preventDefault();
      event.stopPropagation();

      const rect = boxRef.current.getBoundingClientRect();
      offset.current = { x: event.clientX - rect.left, y: event.clientY - rect.top };
      setPosition((current) => current ?? { x: rect.left, y: rect.top });
      setDragging(true);

      const body = document.body.style;
      const saved = { userSelect: body.userSelect, cursor: body.cursor };
      body.userSelect = 'none';
      body.cursor = 'grabbing';

      const move = (moveEvent: MouseEvent) => {
        moveEvent.preventDefault();
        setPosition({
          x: moveEvent.clientX - offset.current.x,
          y: moveEvent.clientY - offset.current.y,
        });
      };
      const stop = () => {
        document.removeEventListener('mousemove', move);
        document.removeEventListener('mouseup', up);
        body.userSelect = saved.userSelect;
        body.cursor = saved.cursor;
        stopRef.current = null;
      };
      const up = () => {
        stop();
        setDragging(false);
        const box = boxRef.current?.getBoundingClientRect();
        setPosition((current) =>
          current && box ? clampIntoWindow(current, box.width, box.height) : current,
        );
      };
      document.addEventListener('mousemove', move);
      document.addEventListener('mouseup', up);
      stopRef.current = stop;
    },
    [boxRef, enabled],
  );

  // A box that goes away mid-drag leaves no listeners behind.
  useEffect(() => () => stopRef.current?.(), []);

  return { position, setPosition, dragging, onMouseDown };
}
