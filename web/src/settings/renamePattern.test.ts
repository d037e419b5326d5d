import { describe, expect, it } from 'vitest';
import { indexToken, isPatternValid, readPaddingDigits, readStartNumber } from './renamePattern';

describe('rename pattern check', () => {
  it.each([
    ['{original_ext}', false],
    ['{year}-{month}-{day}', false],
    ['holiday photo', false],
    ['{:5}', false],
    ['{##:}', false],
    ['{original_name}', true],
    ['trip_{original_name}_{year}', true],
    ['x{index}y', true],
    ['{#:0}', true],
    ['before_{##########:25}_after', true],
    ['', true],
  ])('with renaming on, %j is valid: %s', (pattern, valid) => {
    expect(isPatternValid(true, pattern)).toBe(valid);
  });

  it('accepts any pattern while renaming is off', () => {
    expect(isPatternValid(false, '{year}')).toBe(true);
    expect(isPatternValid(false, '')).toBe(true);
  });
});

describe('index token', () => {
  it.each([
    [1, 1, '{#:1}'],
    [3, 1, '{###:1}'],
    [3, 0, '{###:0}'],
    [10, 25, '{##########:25}'],
    [0, 7, '{#:7}'],
  ])('padding %i and start %i give %s', (padding, start, token) => {
    expect(indexToken(padding, start)).toBe(token);
  });

  it.each([
    ['0', 0],
    ['', 1],
    ['abc', 1],
    ['-4', 0],
    ['007', 7],
    ['12.9', 12],
  ])('start number %j gives %i', (text, value) => {
    expect(readStartNumber(text)).toBe(value);
  });

  it.each([
    ['3', 3],
    ['25', 10],
    ['12', 10],
    ['10', 10],
    ['0', 1],
    ['', 1],
    ['x', 1],
    ['-2', 1],
  ])('padding digits %j give %i', (text, value) => {
    expect(readPaddingDigits(text)).toBe(value);
  });
});
