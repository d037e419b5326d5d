/**
 * A preset as the settings page holds it (camelCase) and as the native store
 * sends and takes it (snake_case).
 */
import { builtInPageSettings, type SettingOverview } from '../library/pageSettings';
import type { UiPreferences } from '../preferences/uiPreferences';

/**
 * The 26 processing settings of a preset (the interface preferences carry
 * the same fields); `watermarkOpacity` is in per cent.
 */
export type PresetFields = Omit<UiPreferences, 'language' | 'lastInputFolder'>;

export type PresetSettings = { id?: number; name: string; description: string } & PresetFields;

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

type StoredKey = (typeof SETTING_KEY_PAIRS)[number][1];

/** A preset as the store sends it and takes it. */
export type SettingDetail = {
  id?: number | null;
  name: string;
  description: string;
  created_at?: string | null;
  updated_at?: string | null;
} & Record<StoredKey, unknown>;

export type { SettingOverview };

/**
 * What a new preset starts with: the library page's built-in settings, so
 * the opacity is 1 per cent rather than the stored default's 70.
 */
export const NEW_PRESET: PresetSettings = {
  name: '',
  description: '',
  ...presetFields(builtInPageSettings),
};

/** The 26 settings of any record that carries them, and nothing else. */
export function presetFields(source: PresetFields): PresetFields {
  return Object.fromEntries(
    SETTING_KEY_PAIRS.map(([pageKey]) => [pageKey, source[pageKey]]),
  ) as PresetFields;
}

export function presetFromDetail(detail: SettingDetail): PresetSettings {
  const fields = Object.fromEntries(
    SETTING_KEY_PAIRS.map(([pageKey, storedKey]) => [pageKey, detail[storedKey]]),
  );
  const id = detail.id ?? undefined;
  return {
    ...(id === undefined ? {} : { id }),
    name: detail.name,
    description: detail.description,
    ...fields,
  } as PresetSettings;
}

/** The `setting` argument of a save; without an id for a preset not yet stored. */
export function detailFromPreset(preset: PresetSettings): SettingDetail {
  const fields = Object.fromEntries(
    SETTING_KEY_PAIRS.map(([pageKey, storedKey]) => [storedKey, preset[pageKey]]),
  );
  return {
    ...(preset.id === undefined ? {} : { id: preset.id }),
    name: preset.name,
    description: preset.description,
    ...fields,
  } as SettingDetail;
}
