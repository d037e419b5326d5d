/**
 * Markers of the custom title bar. The bar carries the attribute and the drag
 * class; its buttons sit inside an element with the no-drag class.
 */
export const DRAG_REGION_ATTRIBUTE = 'data-vexlo-drag-region';
export const DRAG_REGION_CLASS = 'vexlo-drag-region';
export const NO_DRAG_CLASS = 'vexlo-no-drag';
