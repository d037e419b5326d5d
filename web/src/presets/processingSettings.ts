/**
 * The 26 processing settings, read from processingSettings.json: each
 * setting's stored (snake_case) key, page (camelCase) key, value type and
 * defaults. The native tests read the same file and check it against the
 * settings record and the seeded "Default" preset, so the two sides cannot
 * drift apart.
 */
import table from './processingSettings.json' with { type: 'json' };

/** The value type of a setting, named as the native record names it. */
type ValueOfType = {
  boolean: boolean;
  text: string;
  u32: number;
  u8: number;
  f64: number;
  f32: number;
};
export type SettingType = keyof ValueOfType;

/**
 * Each setting's page key and type, in the stored order. The JSON file's rows
 * must list exactly these (processingSettings.test.ts); this is only the
 * shape that lets the compiler know each key's value type.
 */
export const SETTING_TYPES = {
  resizeEnabled: 'boolean',
  resizePreset: 'text',
  resizeWidth: 'u32',
  resizeHeight: 'u32',
  resizeMode: 'text',
  resizeFilter: 'text',
  dpi: 'f64',
  watermarkEnabled: 'boolean',
  watermarkType: 'text',
  watermarkText: 'text',
  watermarkFontFamily: 'text',
  watermarkFontSize: 'f32',
  watermarkColor: 'text',
  watermarkPosition: 'text',
  watermarkOpacity: 'f32',
  watermarkRotation: 'f32',
  watermarkImagePath: 'text',
  outputFormat: 'text',
  outputQuality: 'u8',
  outputFolder: 'text',
  removeExif: 'boolean',
  renameEnabled: 'boolean',
  renamePattern: 'text',
  overwriteExisting: 'boolean',
  openOutputFolderAfterProcess: 'boolean',
  clearListAfterProcess: 'boolean',
} as const satisfies Record<string, SettingType>;

export type PageKey = keyof typeof SETTING_TYPES;

/** The 26 settings under the pages' keys; `watermarkOpacity` is in per cent. */
export type PresetFields = { [Key in PageKey]: ValueOfType[(typeof SETTING_TYPES)[Key]] };

/** `watermarkImagePath` as `watermark_image_path`. */
type SnakeCase<Text extends string> = Text extends `${infer First}${infer Rest}`
  ? `${First extends Lowercase<First> ? First : `_${Lowercase<First>}`}${SnakeCase<Rest>}`
  : Text;

/** The stored key of a page key. */
export type StoredKeyOf<Key extends PageKey> = SnakeCase<Key>;

/** The 26 settings under the stored keys, each with its page field's type. */
export type StoredSettings = { [Key in PageKey as SnakeCase<Key>]: PresetFields[Key] };

/** One row of the table: a setting and its defaults. */
export type SettingRow = {
  [Key in PageKey]: {
    storedKey: SnakeCase<Key>;
    pageKey: Key;
    type: (typeof SETTING_TYPES)[Key];
    /** What the seeded "Default" preset holds, and what reading a stored preset falls back to. */
    storedDefault: PresetFields[Key];
    /** Whether the seeded "Default" preset stores a row for the setting. */
    seeded: boolean;
    /** The library page's setting while no preset is loaded. */
    pageDefault: PresetFields[Key];
    /** The interface preferences' value until one is stored. */
    preferenceDefault: PresetFields[Key];
  };
}[PageKey];

export const SETTING_ROWS = table.settings as readonly SettingRow[];

/** One set of defaults of all 26 settings, under the page keys. */
export function settingDefaults(
  which: 'storedDefault' | 'pageDefault' | 'preferenceDefault',
): PresetFields {
  return Object.fromEntries(SETTING_ROWS.map((row) => [row.pageKey, row[which]])) as PresetFields;
}
