import { describe, expect, it } from 'vitest';
import { formatFileSize } from './formatFileSize';

describe('formatFileSize', () => {
  it.each([
    [0, '0 B'],
    [1, '1 B'],
    [1023, '1023 B'],
    [1024, '1 KB'],
    [1126, '1.1 KB'],
    [1280, '1.3 KB'],
    [1536, '1.5 KB'],
    [2048, '2 KB'],
    [1048575, '1024 KB'],
    [1048576, '1 MB'],
    [5_452_595, '5.2 MB'],
    [2 ** 30, '1 GB'],
    [2 ** 40, '1024 GB'],
    [5 * 1024 ** 4, '5120 GB'],
    [2 ** 50, '1048576 GB'],
  ])('%d bytes read %s', (size, text) => {
    expect(formatFileSize(size)).toBe(text);
  });
});
