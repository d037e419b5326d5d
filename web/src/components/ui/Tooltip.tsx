import {
  type FocusEvent,
  type ReactNode,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
} from 'react';
import { createPortal } from 'react-dom';
import { mergeClassNames } from './mergeClassNames';
import { placeTooltip, TOOLTIP_MARGIN, type TooltipSide } from './tooltipPlacement';

const SHOW_DELAY_MS = 500;

type TooltipProps = {
  text: string;
  side?: TooltipSide;
  /** Hides the tooltip and keeps it hidden, as while the trigger's own menu is open. */
  disabled?: boolean;
  /** Asked when the tooltip is about to show; false keeps it hidden this time. */
  showIf?: () => boolean;
  /** Classes of the element around the trigger (inline-flex by default). */
  className?: string;
  children: ReactNode;
};

// As wide as its text, but never wider than the window, so a long text wraps
// and the tooltip can always be placed wholly inside it.
const TIP_MAX_WIDTH = `min(20rem, calc(100vw - ${2 * TOOLTIP_MARGIN}px))`;

/**
 * A tooltip drawn by the page instead of the web view's native one: the
 * native one is a window of its own, placed under the pointer, where it hid
 * the next entry's label and took the click meant for it. This one stays
 * beside its trigger, inside the window, and lets every press through.
 */
export function Tooltip({
  text,
  side = 'bottom',
  disabled = false,
  showIf,
  className,
  children,
}: TooltipProps) {
  const anchorRef = useRef<HTMLSpanElement>(null);
  const tipRef = useRef<HTMLDivElement>(null);
  const timer = useRef<number | undefined>(undefined);
  const [open, setOpen] = useState(false);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);

  const hide = () => {
    window.clearTimeout(timer.current);
    setOpen(false);
    setPlace(null);
  };
  const showSoon = () => {
    window.clearTimeout(timer.current);
    timer.current = window.setTimeout(() => setOpen(showIf?.() ?? true), SHOW_DELAY_MS);
  };
  // A keyboard user sees it at once; a click's focus shows nothing.
  const showOnFocus = (event: FocusEvent<HTMLSpanElement>) => {
    if (event.target instanceof HTMLElement && event.target.matches(':focus-visible')) {
      setOpen(showIf?.() ?? true);
    }
  };

  useEffect(() => () => window.clearTimeout(timer.current), []);

  const shown = open && !disabled;

  // Measured before the first paint, so it never shows in the wrong place.
  useLayoutEffect(() => {
    if (!shown || !anchorRef.current || !tipRef.current) return;
    const tip = tipRef.current.getBoundingClientRect();
    setPlace(
      placeTooltip(side, anchorRef.current.getBoundingClientRect(), tip, {
        width: window.innerWidth,
        height: window.innerHeight,
      }),
    );
  }, [shown, side, text]);

  useEffect(() => {
    if (!shown) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') hide();
    };
    document.addEventListener('keydown', onKeyDown);
    window.addEventListener('resize', hide);
    return () => {
      document.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('resize', hide);
    };
  }, [shown]);

  return (
    <span
      ref={anchorRef}
      className={mergeClassNames('inline-flex', className)}
      onPointerEnter={showSoon}
      onPointerLeave={hide}
      onPointerDown={hide}
      onFocus={showOnFocus}
      onBlur={hide}
    >
      {children}
      {shown
        ? createPortal(
            <div
              ref={tipRef}
              role="tooltip"
              style={{
                position: 'fixed',
                left: place?.left ?? 0,
                top: place?.top ?? 0,
                visibility: place ? 'visible' : 'hidden',
                maxWidth: TIP_MAX_WIDTH,
              }}
              className="pointer-events-none z-[60] w-max rounded-md [overflow-wrap:anywhere] bg-gray-900 px-2 py-1 text-xs text-white shadow-md"
            >
              {text}
            </div>,
            document.body,
          )
        : null}
    </span>
  );
}
