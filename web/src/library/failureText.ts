/** The toast detail for a failure: an error object's message, or the failure value as text. */
export function failureText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** Text carried by a failure, or null when it carries none. */
export function carriedText(error: unknown): string | null {
  if (error instanceof Error) return error.message || null;
  if (typeof error === 'string') return error || null;
  return null;
}

/** The detail shown when scanning or saving a chosen folder failed. */
export function folderScanFailureText(error: unknown): string {
  const text = carriedText(error);
  if (text === null) return 'Failed to scan the selected folder';
  const lower = text.toLowerCase();
  if (lower.includes('does not exist') || lower.includes('not found'))
    return 'Selected folder no longer exists';
  if (lower.includes('permission') || lower.includes('access'))
    return 'No permission to access the selected folder';
  if (lower.includes('not a directory')) return 'Selected item is not a folder';
  return text;
}

/** "Added 1 file to library", "Added 3 files to library". */
export function dropAddedMessage(count: number): string {
  return `Added ${count} file${count > 1 ? 's' : ''} to library`;
}
