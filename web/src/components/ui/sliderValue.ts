/** The value a slider shows and uses: `value` when it is a number, else `min`. */
export function sliderValue(value: unknown, min: number): number {
  return typeof value === 'number' && !Number.isNaN(value) ? value : min;
}

/** One decimal for fractional steps, none otherwise (rounded). */
export function formatSliderValue(value: number, step: number): string {
  return step < 1 ? value.toFixed(1) : Math.round(value).toString();
}
