import { describe, expect, it } from 'vitest';
import { matchResultsByPosition, resultErrorText } from './runResults';

const files = ['a', 'b', 'c', 'd', 'e'].map((name) => ({ filepath: `/in/${name}.jpg` }));
const ok = (path: string) => ({
  success: true,
  originalPath: path,
  outputPath: `/out${path}`,
  errorMessage: null,
});
const failed = (errorMessage: unknown) => ({
  success: false,
  originalPath: '',
  outputPath: '',
  errorMessage,
});

describe('results matched by position', () => {
  it('gives result i to file i, whatever path the result names, with failures and their texts', () => {
    // The batch answers in input order; a result's own path is not what pairs it.
    const { entries, unreached } = matchResultsByPosition(files, [
      ok('/elsewhere.jpg'),
      failed('Failed to open image: bad'),
      null,
      ok('/in/a.jpg'),
      { success: false, error: 'Disk full' },
    ]);
    expect(entries).toEqual([
      { success: true, image: files[0] },
      { success: false, image: files[1], errorMessage: 'Failed to open image: bad' },
      { success: false, image: files[2], errorMessage: 'Unknown error' },
      { success: true, image: files[3] },
      { success: false, image: files[4], errorMessage: 'Disk full' },
    ]);
    expect(unreached).toEqual([]);
  });

  it('leaves the files past a short result list (a cancelled run) unreached, in order', () => {
    const { entries, unreached } = matchResultsByPosition(files, [
      ok('/in/a.jpg'),
      ok('/in/b.jpg'),
      failed('Processing cancelled'),
    ]);
    expect(
      entries.map((entry) => [entry.image.filepath, entry.success, entry.errorMessage]),
    ).toEqual([
      ['/in/a.jpg', true, undefined],
      ['/in/b.jpg', true, undefined],
      ['/in/c.jpg', false, 'Processing cancelled'],
    ]);
    expect(unreached).toEqual([files[3], files[4]]);
    expect(matchResultsByPosition(files, [])).toEqual({ entries: [], unreached: files });
  });

  it.each<[string, unknown, string]>([
    ['errorMessage', { errorMessage: 'a' }, 'a'],
    ['error_message', { error_message: 'b' }, 'b'],
    ['error', { error: 'c' }, 'c'],
    ['an empty text falls through', { errorMessage: '', error: 'd' }, 'd'],
    ['nothing usable', { errorMessage: null }, 'Unknown error'],
    ['a non-text message', { errorMessage: 42 }, 'Unknown error'],
    ['no record', null, 'Unknown error'],
  ])('takes the error text from %s', (_case, result, expected) => {
    expect(resultErrorText(result)).toBe(expected);
  });
});
