const PLACEHOLDERS = new Set(['unknown error', 'unknown']);

function pick(candidates: unknown[], fallback: string): string {
  const usable = candidates
    .filter((value): value is string => typeof value === 'string' && value.trim() !== '')
    .map((value) => value.trim());
  return usable.find((value) => !PLACEHOLDERS.has(value.toLowerCase())) ?? usable[0] ?? fallback;
}

function causeMessage(cause: unknown): unknown {
  return cause !== null && typeof cause === 'object'
    ? (cause as { message?: unknown }).message
    : undefined;
}

/** One line of text for a toast, from whatever a failed operation threw. */
export function errorToText(error: unknown, fallback = 'Unknown error'): string {
  if (typeof error === 'string' && error.trim() !== '') return error.trim();

  if (error instanceof Error) {
    const fields = error as Error & Record<string, unknown>;
    return pick(
      [
        fields.message,
        fields.error,
        fields.reason,
        fields.details,
        causeMessage(fields.cause),
        fields.cause,
      ],
      fallback,
    );
  }

  if (error !== null && typeof error === 'object') {
    const fields = error as Record<string, unknown>;
    const picked = pick(
      [
        fields.message,
        fields.error,
        fields.err,
        fields.reason,
        fields.details,
        causeMessage(fields.cause),
        fields.cause,
      ],
      '',
    );
    if (picked !== '') return picked;
    try {
      const json = JSON.stringify(error);
      if (typeof json === 'string' && json.trim() !== '' && json !== '{}' && json !== 'null') {
        return json;
      }
    } catch {
      // A self-referencing object cannot be written; fall through.
    }
  }

  return fallback;
}
