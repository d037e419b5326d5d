/**
 * A processing preset as the native store sends and takes it (snake_case
 * keys), and the one table that turns its 26 settings into the pages'
 * camelCase fields and back. The library page and the settings page both
 * convert through it; each adds only its own defaults.
 */
import type { UiPreferences } from '../preferences/uiPreferences';

/**
 * The 26 processing settings under the pages' keys (the interface preferences
 * carry the same fields); `watermarkOpacity` is in per cent.
 */
export type PresetFields = Omit<UiPreferences, 'language' | 'lastInputFolder'>;

/** Each setting's page key and stored key, in the stored order. */
export const SETTING_KEY_PAIRS = [
  ['resizeEnabled', 'resize_enabled'],
  ['resizePreset', 'resize_preset'],
  ['resizeWidth', 'resize_width'],
  ['resizeHeight', 'resize_height'],
  ['resizeMode', 'resize_mode'],
  ['resizeFilter', 'resize_filter'],
  ['dpi', 'dpi'],
  ['watermarkEnabled', 'watermark_enabled'],
  ['watermarkType', 'watermark_type'],
  ['watermarkText', 'watermark_text'],
  ['watermarkFontFamily', 'watermark_font_family'],
  ['watermarkFontSize', 'watermark_font_size'],
  ['watermarkColor', 'watermark_color'],
  ['watermarkPosition', 'watermark_position'],
  ['watermarkOpacity', 'watermark_opacity'],
  ['watermarkRotation', 'watermark_rotation'],
  ['watermarkImagePath', 'watermark_image_path'],
  ['outputFormat', 'output_format'],
  ['outputQuality', 'output_quality'],
  ['outputFolder', 'output_folder'],
  ['removeExif', 'remove_exif'],
  ['renameEnabled', 'rename_enabled'],
  ['renamePattern', 'rename_pattern'],
  ['overwriteExisting', 'overwrite_existing'],
  ['openOutputFolderAfterProcess', 'open_output_folder_after_process'],
  ['clearListAfterProcess', 'clear_list_after_process'],
] as const satisfies ReadonlyArray<readonly [keyof PresetFields, string]>;

type KeyPair = (typeof SETTING_KEY_PAIRS)[number];

/** The 26 settings under the stored keys, each with its page field's type. */
export type StoredSettings = { [Pair in KeyPair as Pair[1]]: PresetFields[Pair[0]] };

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
