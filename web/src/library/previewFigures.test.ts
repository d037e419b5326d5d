import { describe, expect, it } from 'vitest';
import { compressionText, sizeFromDataUrl, steppedIndex } from './previewFigures';

describe('preview figures', () => {
  it.each([
    ['data:image/jpeg;base64,QUJD', 3],
    ['data:image/jpeg;base64,QUI=', 2],
    ['data:image/jpeg;base64,QQ==', 1],
    ['data:image/jpeg;base64,', 0],
    ['vexlo://localhost/asset/x,yz', 1],
    ['', 0],
  ])('%s weighs %d bytes', (url, size) => {
    expect(sizeFromDataUrl(url)).toBe(size);
  });

  it.each([
    [1000, 250, '75.0%'],
    [1000, 1500, '-50.0%'],
    [0, 500, '0.0%'],
  ])('a %d-byte source rendered in %d bytes saves %s', (source, processed, text) => {
    expect(compressionText(source, processed)).toBe(text);
  });

  it.each<[string, 'previous' | 'next', number | null]>([
    ['a', 'previous', 2],
    ['a', 'next', 1],
    ['c', 'next', 0],
    ['b', 'previous', 0],
    ['x', 'next', null],
  ])('from %s, %s goes to index %s, wrapping', (from, direction, index) => {
    expect(steppedIndex(['a', 'b', 'c'], from, direction)).toBe(index);
  });
});
