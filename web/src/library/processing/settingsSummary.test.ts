import { describe, expect, it } from 'vitest';
import { buildSettingsSummary, type SummarySettings } from './settingsSummary';

const jpegOnly: SummarySettings = {
  resizeEnabled: false,
  resizeWidth: 1920,
  resizeHeight: 1080,
  resizeMode: 'fit',
  watermarkEnabled: false,
  watermarkType: 'text',
  outputFormat: 'jpg',
  removeExif: false,
  renameEnabled: false,
};

describe('buildSettingsSummary', () => {
  it.each<[string, Partial<SummarySettings> | null, string]>([
    ['no settings loaded', null, 'Basic processing'],
    ['only the format', {}, 'Format: JPG'],
    [
      'every part, in order',
      {
        resizeEnabled: true,
        watermarkEnabled: true,
        outputFormat: 'png',
        removeExif: true,
        renameEnabled: true,
      },
      'Resize 1920x1080 (fit), Watermark (text), Format: PNG, Remove EXIF, Rename files',
    ],
    [
      'size and mode as stored',
      { resizeEnabled: true, resizeWidth: 800, resizeHeight: 0, resizeMode: 'stretch' },
      'Resize 800x0 (stretch), Format: JPG',
    ],
    [
      'an image mark and a lower-case format',
      { watermarkEnabled: true, watermarkType: 'image', outputFormat: 'webp' },
      'Watermark (image), Format: WEBP',
    ],
    [
      'switched-off parts say nothing of their values',
      { resizeWidth: 10, watermarkType: 'image' },
      'Format: JPG',
    ],
    [
      'metadata removal without renaming',
      { removeExif: true, outputFormat: 'tiff' },
      'Format: TIFF, Remove EXIF',
    ],
    ['renaming without metadata removal', { renameEnabled: true }, 'Format: JPG, Rename files'],
  ])('%s', (_case, changes, expected) => {
    expect(buildSettingsSummary(changes === null ? null : { ...jpegOnly, ...changes })).toBe(
      expected,
    );
  });
});
