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
/** The least room kept between a tooltip and the window's edge. */
export const TOOLTIP_MARGIN = 4;
const MARGIN = TOOLTIP_MARGIN;

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(value, high));

/**
 * The tooltip's top left corner in viewport pixels: on the asked side of the
 * trigger, on the other side when that one has no room, below or above the
 * trigger when a tip asked beside it fits on neither side, and always wholly
 * inside the window, so no part of it is cut by the window's edge. The tip is
 * never wider than the window less its margins (its style sees to that).
 */
export function placeTooltip(side: TooltipSide, trigger: Box, tip: Size, viewport: Size) {
  const beside = side === 'right' ? besideLeft(trigger, tip, viewport) : null;
  let left: number;
  let top: number;
  if (beside !== null) {
    left = beside;
    top = trigger.top + (trigger.height - tip.height) / 2;
  } else {
    top = trigger.bottom + GAP;
    if (top + tip.height > viewport.height - MARGIN) top = trigger.top - GAP - tip.height;
    left = side === 'right' ? trigger.left : trigger.left + (trigger.width - tip.width) / 2;
  }
  return {
    left: clamp(left, MARGIN, viewport.width - tip.width - MARGIN),
    top: clamp(top, MARGIN, viewport.height - tip.height - MARGIN),
  };
}

/** The left edge of a tip to the right of the trigger, or else to its left; null when neither has room. */
function besideLeft(trigger: Box, tip: Size, viewport: Size) {
  const right = trigger.right + GAP;
  if (right + tip.width <= viewport.width - MARGIN) return right;
  const left = trigger.left - GAP - tip.width;
  return left >= MARGIN ? left : null;
}
