import { describe, expect, it } from 'vitest';
import { readDimension, readDpi, readFontSize, withSizePreset } from './formValues';
import { NEW_PRESET } from './presetSettings';

describe('reading what is typed', () => {
  it.each([
    ['800', 800],
    ['12.7', 12],
    ['', 0],
    ['abc', 0],
    ['-5', -5],
    ['0', 0],
    ['42px', 42],
  ])('width or height %j gives %i', (text, value) => {
    expect(readDimension(text)).toBe(value);
  });

  it.each([
    ['36', 36],
    ['24.5', 24.5],
    ['7', 7],
    ['0', 24],
    ['', 24],
    ['big', 24],
    ['120', 120],
  ])('font size %j gives %d', (text, value) => {
    expect(readFontSize(text)).toBe(value);
  });

  it.each([
    ['300', 300],
    ['1200', 1200],
    ['', 72],
    ['x', 72],
  ])('resolution %j gives %i', (text, value) => {
    expect(readDpi(text)).toBe(value);
  });
});

describe('choosing a size preset', () => {
  const custom = { ...NEW_PRESET, resizeWidth: 640, resizeHeight: 480, language: 'en' };

  it('sets the preset and its size in one record, keeping every other field', () => {
    const next = withSizePreset(custom, 'web-banner');
    expect(next).toEqual({
      ...custom,
      resizePreset: 'web-banner',
      resizeWidth: 1920,
      resizeHeight: 1080,
    });
  });

  it.each([
    ['instagram-story', 1080, 1920],
    ['print-photo-5x7', 2100, 1500],
    ['web-thumbnail', 400, 300],
  ])('%s sets %i by %i', (key, width, height) => {
    expect(withSizePreset(custom, key)).toMatchObject({ resizeWidth: width, resizeHeight: height });
  });

  it('"custom" keeps the size the record holds, never its own 0 by 0', () => {
    const banner = withSizePreset(custom, 'web-banner')!;
    expect(withSizePreset(banner, 'custom')).toEqual({ ...banner, resizePreset: 'custom' });
  });

  it('an unknown key changes nothing', () => {
    expect(withSizePreset(custom, 'poster')).toBeNull();
  });
});
