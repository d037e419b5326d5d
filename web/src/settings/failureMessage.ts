/**
 * The detail line of a failure notification. Native failures arrive as plain
 * texts, which only the save shows; elsewhere only an error object's own
 * message is shown.
 */
export function failureMessage(error: unknown, t: (key: string) => string): string {
  return error instanceof Error ? error.message : t('common.unknownError');
}

export function saveFailureMessage(error: unknown, t: (key: string) => string): string {
  if (error instanceof Error) return error.message;
  if (typeof error === 'string') return error;
  if (error !== null && typeof error === 'object') {
    try {
      return JSON.stringify(error);
    } catch {
      // A self-referencing object has no JSON text.
    }
  }
  return t('common.unknownError');
}
