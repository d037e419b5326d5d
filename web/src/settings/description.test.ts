import { describe, expect, it } from 'vitest';
import { translate } from '../i18n/translate';
import { generatedDescription } from './description';
import { NEW_PRESET } from './presetSettings';

const english = (key: string) => translate('en', key);

describe('generated description', () => {
  const everything = {
    ...NEW_PRESET,
    resizeEnabled: true,
    resizeWidth: 800,
    resizeHeight: 600,
    watermarkEnabled: true,
    watermarkType: 'text',
    outputFormat: 'png',
    renameEnabled: true,
    removeExif: true,
  };

  it.each([
    [everything, 'Resize 800x600, Watermark (text), Format: PNG, Rename files, Remove EXIF Data'],
    [NEW_PRESET, 'Basic image processing'],
    [{ ...NEW_PRESET, watermarkEnabled: true, watermarkType: 'image' }, 'Watermark (image)'],
    [{ ...NEW_PRESET, outputFormat: 'JPG' }, 'Format: JPG'],
    [{ ...NEW_PRESET, outputFormat: 'webp', removeExif: true }, 'Format: WEBP, Remove EXIF Data'],
  ])('%#: %s', (preset, text) => {
    expect(generatedDescription(preset, english)).toBe(text);
  });

  it('takes its translated parts in the language of the moment', () => {
    const japanese = (key: string) => translate('ja', key);
    expect(generatedDescription(everything, japanese)).toBe(
      `Resize 800x600, Watermark (text), Format: PNG, ${japanese('settingsPage.renameFiles')}, ${japanese('settings.removeExif')}`,
    );
    expect(generatedDescription(NEW_PRESET, japanese)).toBe(
      japanese('settingsPage.basicProcessing'),
    );
  });
});
