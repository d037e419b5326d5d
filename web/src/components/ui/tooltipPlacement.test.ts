import { describe, expect, it } from 'vitest';
import { placeTooltip, type TooltipSide } from './tooltipPlacement';

const box = (left: number, top: number, width: number, height: number) => ({
  left,
  top,
  width,
  height,
  right: left + width,
  bottom: top + height,
});

const viewport = { width: 1000, height: 600 };

describe('placeTooltip', () => {
  // [case, side, trigger, tip, expected corner]
  const cases: Array<
    [string, TooltipSide, ReturnType<typeof box>, { width: number; height: number }, object]
  > = [
    [
      'right of a side-bar entry',
      'right',
      box(8, 100, 48, 48),
      { width: 90, height: 24 },
      { left: 62, top: 112 },
    ],
    [
      'left of a trigger near the right edge',
      'right',
      box(900, 100, 60, 20),
      { width: 120, height: 24 },
      { left: 774, top: 98 },
    ],
    // A list row's long name: no room on either side, so under the row, inside the window.
    [
      'under a wide trigger when neither side has room',
      'right',
      box(60, 200, 700, 20),
      { width: 320, height: 60 },
      { left: 60, top: 226 },
    ],
    [
      'above a wide trigger at the bottom',
      'right',
      box(60, 560, 700, 20),
      { width: 320, height: 60 },
      { left: 60, top: 494 },
    ],
    [
      'a wide tip under a trigger at the right edge, pulled in',
      'right',
      box(500, 200, 496, 20),
      { width: 600, height: 60 },
      { left: 396, top: 226 },
    ],
    [
      'centred below, pulled in from the left edge',
      'bottom',
      box(2, 10, 20, 20),
      { width: 100, height: 24 },
      { left: 4, top: 36 },
    ],
    [
      'a tip as wide as the window less its margins',
      'bottom',
      box(500, 10, 20, 20),
      { width: 992, height: 40 },
      { left: 4, top: 36 },
    ],
  ];

  it.each(cases)('%s', (_, side, trigger, tip, expected) => {
    const place = placeTooltip(side, trigger, tip, viewport);
    expect(place).toEqual(expected);
    expect(place.left + tip.width).toBeLessThanOrEqual(viewport.width - 4);
    expect(place.top + tip.height).toBeLessThanOrEqual(viewport.height - 4);
  });
});
