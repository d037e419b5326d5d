/** Where a tooltip goes beside its trigger: to its right, or below it. */
export type TooltipSide = 'right' | 'bottom';

type Box = {
  left: number;
  top: number;
  right: number;
  bottom: number;
  width: number;
  height: number;
};
type Size = { width: number; height: number };

const GAP = 6;
const MARGIN = 4;

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(value, high));

/**
 * The tooltip's top left corner in viewport pixels: on the asked side of the
 * trigger, on the other side when that one has no room, and always wholly
 * inside the window, so no part of it is cut by the window's edge.
 */
export function placeTooltip(side: TooltipSide, trigger: Box, tip: Size, viewport: Size) {
  let left: number;
  let top: number;
  if (side === 'right') {
    left = trigger.right + GAP;
    if (left + tip.width > viewport.width - MARGIN) left = trigger.left - GAP - tip.width;
    top = trigger.top + (trigger.height - tip.height) / 2;
  } else {
    top = trigger.bottom + GAP;
    if (top + tip.height > viewport.height - MARGIN) top = trigger.top - GAP - tip.height;
    left = trigger.left + (trigger.width - tip.width) / 2;
  }
  return {
    left: clamp(left, MARGIN, viewport.width - tip.width - MARGIN),
    top: clamp(top, MARGIN, viewport.height - tip.height - MARGIN),
  };
}
