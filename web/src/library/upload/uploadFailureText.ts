import { carriedText } from '../failureText';

const READ_FAILED = 'failed to read image';

/**
 * The toast detail when an announced photo could not be taken into the
 * library: the image reader's and the file system's known failures in plain
 * words, any other text as it came.
 */
export function uploadFailureText(error: unknown): string {
  const text = carriedText(error);
  if (text === null) return 'Failed to process the uploaded image file';
  const lower = text.toLowerCase();
  if (lower.includes('file does not exist')) return 'Uploaded file no longer exists';
  if (lower.includes(READ_FAILED)) {
    if (lower.includes('no decode delegate') || lower.includes('unsupported'))
      return 'Uploaded file is not a supported image format';
    if (lower.includes('corrupt') || lower.includes('invalid'))
      return 'Uploaded image file appears to be corrupted';
    return 'Failed to read the uploaded image file';
  }
  if (lower.includes('permission') || lower.includes('access'))
    return 'No permission to access the uploaded file';
  return text;
}
