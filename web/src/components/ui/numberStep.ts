type Numeric = string | number | readonly string[] | undefined;

function readNumber(value: Numeric, whenUnreadable: number): number {
  if (typeof value === 'number') return value;
  if (typeof value === 'string') {
    const parsed = parseFloat(value);
    return Number.isNaN(parsed) || parsed === 0 ? whenUnreadable : parsed;
  }
  return whenUnreadable;
}

function readBound(bound: Numeric): number | undefined {
  if (typeof bound === 'number') return bound;
  if (typeof bound === 'string') return parseFloat(bound);
  return undefined;
}

/**
 * The value a step button would report, or null when it would leave the
 * bounds (values are dropped, never clamped).
 */
export function steppedValue(
  value: Numeric,
  step: Numeric,
  min: Numeric,
  max: Numeric,
  direction: 1 | -1,
): number | null {
  const current = readNumber(value, 0);
  const stepBy = typeof step === 'number' ? step || 1 : readNumber(step, 1);
  const next = current + direction * stepBy;
  const upper = readBound(max);
  const lower = readBound(min);
  if (upper !== undefined && next > upper) return null;
  if (lower !== undefined && next < lower) return null;
  return next;
}
