/**
 * A processing preset as the native store sends and takes it (snake_case
 * keys), and the conversion of its 26 settings into the pages' camelCase
 * fields and back, by the settings table. The library page and the settings
 * page both convert through it; each adds only its own defaults.
 */
import {
  type PageKey,
  type PresetFields,
  SETTING_ROWS,
  type StoredKeyOf,
  type StoredSettings,
} from './processingSettings';

export type { PresetFields, StoredSettings };

type KeyPair = { [Key in PageKey]: readonly [Key, StoredKeyOf<Key>] }[PageKey];

/** Each setting's page key and stored key, in the stored order. */
export const SETTING_KEY_PAIRS: readonly KeyPair[] = SETTING_ROWS.map(
  (row) => [row.pageKey, row.storedKey] as KeyPair,
);

/** Settings that a stored preset may send back empty; each reader chooses its own fill. */
type NullableStoredKey =
  'dpi' | 'watermark_rotation' | 'open_output_folder_after_process' | 'clear_list_after_process';

/** A preset as get_setting_detail answers it and save_setting takes it. */
export type SettingDetail = {
  id?: number | null;
  name: string;
  description: string;
  created_at?: string | null;
  updated_at?: string | null;
} & Omit<StoredSettings, NullableStoredKey> & {
    [Key in NullableStoredKey]?: StoredSettings[Key] | null;
  };

/** One row of the preset list. */
export type SettingOverview = {
  id: number;
  name: string;
  description: string;
  createdAt: string;
  updatedAt: string;
};

/** The 26 settings of any record that carries them, and nothing else. */
export function presetFields(source: PresetFields): PresetFields {
  return Object.fromEntries(
    SETTING_KEY_PAIRS.map(([pageKey]) => [pageKey, source[pageKey]]),
  ) as PresetFields;
}

/** A stored preset's 26 settings under the page keys, copied as they come, empty ones too. */
export function fieldsFromStored(detail: SettingDetail): PresetFields {
  return Object.fromEntries(
    SETTING_KEY_PAIRS.map(([pageKey, storedKey]) => [pageKey, detail[storedKey]]),
  ) as PresetFields;
}

/** The 26 settings of a page record under the stored keys, copied as they are; no other field. */
export function storedFromFields(fields: PresetFields): StoredSettings {
  return Object.fromEntries(
    SETTING_KEY_PAIRS.map(([pageKey, storedKey]) => [storedKey, fields[pageKey]]),
  ) as StoredSettings;
}
