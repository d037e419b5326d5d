import { describe, expect, it } from 'vitest';
import { defaultPreferences } from '../preferences/uiPreferences';
import {
  fieldsFromStored,
  presetFields,
  SETTING_KEY_PAIRS,
  storedFromFields,
} from './storedPreset';

const snakeCase = (key: string) => key.replace(/[A-Z]/g, (letter) => `_${letter.toLowerCase()}`);

describe('the setting key table', () => {
  it('pairs each of the 26 page fields once with the same words in snake_case', () => {
    const pageKeys = Object.keys(defaultPreferences).filter(
      (key) => key !== 'language' && key !== 'lastInputFolder',
    );
    expect(SETTING_KEY_PAIRS.map(([pageKey]) => pageKey)).toEqual(pageKeys);
    expect(SETTING_KEY_PAIRS.map(([, storedKey]) => storedKey)).toEqual(pageKeys.map(snakeCase));
  });

  it('carries the 26 settings both ways and leaves every other field behind', () => {
    const stored = storedFromFields(defaultPreferences);
    expect(Object.keys(stored)).toEqual(SETTING_KEY_PAIRS.map(([, storedKey]) => storedKey));
    expect(stored).toMatchObject({ resize_width: 800, watermark_opacity: 70, remove_exif: true });

    const detail = { id: 7, name: 'Web', description: '', updated_at: 'now', ...stored };
    const fields = fieldsFromStored(detail);
    expect(fields).toEqual(presetFields(defaultPreferences));
    expect(Object.keys(fields)).toHaveLength(26);
  });
});
