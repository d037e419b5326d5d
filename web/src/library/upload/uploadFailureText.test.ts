import { describe, expect, it } from 'vitest';
import { uploadFailureText } from './uploadFailureText';

const READ = (cause: string) =>
  `Failed to read image 'x.jpg': ${cause}. This may indicate ImageMagick is not properly configured or the image format is not supported.`;

describe('uploadFailureText', () => {
  it.each<[string, unknown, string]>([
    ['a deleted file', 'File does not exist', 'Uploaded file no longer exists'],
    [
      'an unknown format',
      READ("no decode delegate for this image format `XYZ'"),
      'Uploaded file is not a supported image format',
    ],
    [
      'a corrupt file',
      READ('Corrupt JPEG data: premature end of data segment'),
      'Uploaded image file appears to be corrupted',
    ],
    ['an invalid file', READ('improper image header'), 'Failed to read the uploaded image file'],
    [
      'a bad header called invalid',
      READ('invalid marker'),
      'Uploaded image file appears to be corrupted',
    ],
    [
      'no permission',
      'Failed to open file: Permission denied',
      'No permission to access the uploaded file',
    ],
    ['an access failure', 'ACCESS DENIED', 'No permission to access the uploaded file'],
    ['a directory', 'Path is a directory, not a file', 'Path is a directory, not a file'],
    ['a page error', new Error('Boom Here'), 'Boom Here'],
    ['an empty text', '', 'Failed to process the uploaded image file'],
    ['an error without message', new Error(''), 'Failed to process the uploaded image file'],
    ['no text at all', { code: 5 }, 'Failed to process the uploaded image file'],
    ['nothing', undefined, 'Failed to process the uploaded image file'],
  ])('%s', (_, error, text) => {
    expect(uploadFailureText(error)).toBe(text);
  });

  it('tests the rows in order: a missing file wins over a failed read', () => {
    expect(uploadFailureText(READ('File does not exist: unsupported'))).toBe(
      'Uploaded file no longer exists',
    );
    // "unsupported" comes before "invalid", and the reader's own closing words say "not supported".
    expect(uploadFailureText(READ('invalid unsupported thing'))).toBe(
      'Uploaded file is not a supported image format',
    );
  });
});
