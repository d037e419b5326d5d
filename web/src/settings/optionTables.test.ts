import { describe, expect, it } from 'vitest';
import en from '../i18n/dictionaries/en';
import ja from '../i18n/dictionaries/ja';
import zhCn from '../i18n/dictionaries/zh-cn';
import { translate } from '../i18n/translate';
import {
  OUTPUT_FORMATS,
  qualityRuleFor,
  RESIZE_MODES,
  WATERMARK_POSITIONS,
  WATERMARK_TYPES,
} from './optionTables';

describe('quality rule of a format', () => {
  it.each([
    ['jpg', 'Quality (1-100)', 1],
    ['jpeg', 'Quality (1-100)', 1],
    ['JPG', 'Quality (1-100)', 1],
    ['png', 'Compression Level (0-100)', 0],
    ['PNG', 'Compression Level (0-100)', 0],
    ['webp', 'Quality (0-100)', 0],
    ['avif', 'Quality (0-100)', 0],
    ['heif', 'Quality (0-100)', 0],
    ['j2c', 'Quality (0-100)', 0],
    ['tif', 'Compression Level (0-100)', 0],
  ])('%s has "%s" from %i to 100', (format, label, min) => {
    expect(qualityRuleFor(format)).toMatchObject({ label, min, max: 100 });
  });

  it('tells the alias formats apart by their own descriptions', () => {
    expect(qualityRuleFor('heic')?.description).toMatch(/^HEIC\/HEIF quality/);
    expect(qualityRuleFor('jp2')?.description).toMatch(/^JPEG-2000 quality/);
    expect(qualityRuleFor('tiff')?.description).toMatch(/^TIFF compression/);
  });

  it('leaves every other offered format without a control', () => {
    const without = OUTPUT_FORMATS.map((entry) => entry.value).filter(
      (format) => !qualityRuleFor(format),
    );
    expect(without).toEqual([
      'bmp',
      'gif',
      'svg',
      'psd',
      'tga',
      'exr',
      'miff',
      'mng',
      'pbm',
      'pgm',
      'ppm',
      'pnm',
      'xbm',
      'xpm',
      'xwd',
    ]);
  });
});

describe('translated choices', () => {
  const keys = [
    ...RESIZE_MODES.flatMap((mode) => [mode.titleKey, mode.descriptionKey]),
    ...WATERMARK_TYPES.flatMap((type) => [type.titleKey, type.descriptionKey]),
    ...WATERMARK_POSITIONS.flatMap((position) => [position.labelKey, position.descriptionKey]),
  ];

  it.each([
    ['en', en],
    ['ja', ja],
    ['zh-cn', zhCn],
  ])('every key has a text in %s', (language) => {
    const missing = keys.filter((key) => translate(language, key) === key);
    expect(missing).toEqual([]);
  });
});
