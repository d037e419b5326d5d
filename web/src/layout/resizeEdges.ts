/**
 * The frameless window's resize zones: a thin band along each edge and a
 * larger square at each corner. A press in one asks the shell to resize the
 * window from that edge, as a window manager's border would.
 */
export type ResizeDirection =
  'North' | 'South' | 'East' | 'West' | 'NorthEast' | 'NorthWest' | 'SouthEast' | 'SouthWest';

export const EDGE_THICKNESS = 4;
export const CORNER_SIZE = 8;

export type ResizeZone = {
  direction: ResizeDirection;
  cursor: string;
  /** Placement inside the viewport, in CSS pixels. */
  style: Partial<Record<'top' | 'bottom' | 'left' | 'right' | 'width' | 'height', number>>;
};

const edge = EDGE_THICKNESS;
const corner = CORNER_SIZE;

// Corners come last so that they lie above the edges they overlap.
export const RESIZE_ZONES: readonly ResizeZone[] = [
  { direction: 'North', cursor: 'n-resize', style: { top: 0, left: 0, right: 0, height: edge } },
  { direction: 'South', cursor: 's-resize', style: { bottom: 0, left: 0, right: 0, height: edge } },
  { direction: 'West', cursor: 'w-resize', style: { top: 0, bottom: 0, left: 0, width: edge } },
  { direction: 'East', cursor: 'e-resize', style: { top: 0, bottom: 0, right: 0, width: edge } },
  {
    direction: 'NorthWest',
    cursor: 'nw-resize',
    style: { top: 0, left: 0, width: corner, height: corner },
  },
  {
    direction: 'NorthEast',
    cursor: 'ne-resize',
    style: { top: 0, right: 0, width: corner, height: corner },
  },
  {
    direction: 'SouthWest',
    cursor: 'sw-resize',
    style: { bottom: 0, left: 0, width: corner, height: corner },
  },
  {
    direction: 'SouthEast',
    cursor: 'se-resize',
    style: { bottom: 0, right: 0, width: corner, height: corner },
  },
];
