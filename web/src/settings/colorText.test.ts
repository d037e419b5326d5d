import { describe, expect, it } from 'vitest';
import { colorToStore, isColorText, swatchColor } from './colorText';

describe('the watermark colour text', () => {
  it.each([
    // text, stored as, swatch
    ['#FFF', '#FFF', '#ffffff'],
    ['#0a0', '#0a0', '#00aa00'],
    ['#12AB9f', '#12AB9f', '#12ab9f'],
    ['', '#FFFFFF', '#ffffff'],
  ])('%j is a colour: stored as %j, drawn as %j', (text, stored, swatch) => {
    expect(isColorText(text)).toBe(true);
    expect(colorToStore(text)).toBe(stored);
    expect(swatchColor(text)).toBe(swatch);
  });

  it.each(['#ZZZ123', '#F#00FF00', '#FFFF', '#FFFFFFF', 'FFFFFF', 'red', ' #FFF', '#FFF ', '#'])(
    '%j is refused and names no swatch colour',
    (text) => {
      expect(isColorText(text)).toBe(false);
      expect(colorToStore(text)).toBeNull();
      expect(swatchColor(text)).toBeNull();
    },
  );
});
