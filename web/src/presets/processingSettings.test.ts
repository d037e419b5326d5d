import { describe, expect, it } from 'vitest';
import table from './processingSettings.json';
import {
  SETTING_ROWS,
  SETTING_TYPES,
  type SettingType,
  settingDefaults,
} from './processingSettings';

const snakeCase = (key: string) => key.replace(/[A-Z]/g, (letter) => `_${letter.toLowerCase()}`);

/** Whether a JSON value can be held by a setting of the type, as the native reader takes it. */
function fitsType(value: unknown, type: SettingType): boolean {
  switch (type) {
    case 'boolean':
      return typeof value === 'boolean';
    case 'text':
      return typeof value === 'string';
    case 'u32':
      return Number.isInteger(value) && (value as number) >= 0 && (value as number) <= 4294967295;
    case 'u8':
      return Number.isInteger(value) && (value as number) >= 0 && (value as number) <= 255;
    case 'f64':
    case 'f32':
      return typeof value === 'number';
  }
}

// The compiler trusts the table file to have the shape the wrapper declares;
// these checks are what hold the file to it.
describe('the settings table file', () => {
  it('lists the settings of the page type, in its order, each with its type', () => {
    expect(table.settings.map((row) => row.pageKey)).toEqual(Object.keys(SETTING_TYPES));
    for (const row of table.settings) {
      expect(row.type, row.pageKey).toBe(SETTING_TYPES[row.pageKey as keyof typeof SETTING_TYPES]);
    }
  });

  it('stores each setting under the same words in snake_case', () => {
    expect(table.settings.map((row) => row.storedKey)).toEqual(
      table.settings.map((row) => snakeCase(row.pageKey)),
    );
  });

  it('gives every default a value of the setting type', () => {
    const misfits = SETTING_ROWS.flatMap((row) =>
      (['storedDefault', 'pageDefault', 'preferenceDefault'] as const)
        .filter((which) => !fitsType(row[which], row.type))
        .map((which) => `${row.pageKey}.${which}`),
    );
    expect(misfits).toEqual([]);
  });

  it('has exactly the documented fields on every row', () => {
    const fields = [
      'storedKey',
      'pageKey',
      'type',
      'storedDefault',
      'seeded',
      'pageDefault',
      'preferenceDefault',
    ];
    for (const row of table.settings) expect(Object.keys(row), row.pageKey).toEqual(fields);
  });
});

describe('defaults from the table', () => {
  it.each([
    ['storedDefault', { resizeEnabled: true, watermarkOpacity: 70, outputFolder: './output' }],
    ['pageDefault', { resizeEnabled: false, watermarkOpacity: 1, watermarkText: '' }],
    ['preferenceDefault', { resizeWidth: 800, removeExif: true, outputFolder: '' }],
  ] as const)('%s picks that column for all 26 settings', (which, sample) => {
    const defaults = settingDefaults(which);
    expect(Object.keys(defaults)).toEqual(Object.keys(SETTING_TYPES));
    expect(defaults).toMatchObject(sample);
  });
});
