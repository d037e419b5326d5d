import { settingDefaults } from '../presets/processingSettings';
import type { UiPreferences } from '../preferences/uiPreferences';
import {
  fieldsFromStored,
  type SettingDetail,
  type SettingOverview,
  storedFromFields,
  type StoredSettings,
} from '../presets/storedPreset';

/**
 * The library page's record of one preset, and its conversions: from a stored
 * preset, and into the settings record that a run or a preview sends.
 */

/**
 * The chosen preset's 26 settings under the page's camelCase keys, the same
 * keys as the interface preferences: `watermarkOpacity` in percent (1 to 100),
 * `language` always "en", and `lastInputFolder` only once Select Folder or
 * Select Files has remembered a folder.
 */
export type PageSettings = Omit<UiPreferences, 'lastInputFolder'> & { lastInputFolder?: string };

/**
 * The settings of a run or a preview as the native side takes them, all 26
 * keys in its order; `watermark_opacity` is a factor here, the preset's per
 * cent divided by 100.
 */
export type ProcessingSettings = StoredSettings;

/** The stored preset's records, named here too for the library page's own modules. */
export type { SettingDetail, SettingOverview };

export type SettingsPurpose = 'run' | 'preview';

/**
 * Used while no preset is loaded. One shared constant: a fresh object on every
 * render would count as new settings and render the preview again each time.
 */
export const builtInPageSettings: Readonly<PageSettings> = Object.freeze({
  ...settingDefaults('pageDefault'),
  language: 'en',
});

/** A stored preset as the page holds it; the remembered input folder is forgotten. */
export function pageSettingsFromDetail(detail: SettingDetail): PageSettings {
  return {
    ...fieldsFromStored(detail),
    resizePreset: detail.resize_preset || 'custom',
    dpi: detail.dpi ?? 72,
    watermarkRotation: detail.watermark_rotation ?? 0,
    openOutputFolderAfterProcess: detail.open_output_folder_after_process ?? true,
    clearListAfterProcess: detail.clear_list_after_process ?? false,
    language: 'en',
  };
}

/** What a preview sends in place of the run's output, naming and after-run values. */
const PREVIEW_OVERRIDES = {
  output_format: 'jpg',
  output_quality: 85,
  rename_enabled: false,
  rename_pattern: '',
  overwrite_existing: false,
  open_output_folder_after_process: false,
  clear_list_after_process: false,
} as const satisfies Partial<ProcessingSettings>;

/** The `settings` argument of a run or a preview; no range or type checks, the native side has its own. */
export function processingSettingsFromPage(
  settings: PageSettings,
  purpose: SettingsPurpose,
): ProcessingSettings {
  const run: ProcessingSettings = {
    ...storedFromFields(settings),
    resize_preset: settings.resizePreset || 'custom',
    resize_filter: settings.resizeFilter || 'Lanczos',
    dpi: settings.dpi ?? 72,
    watermark_opacity: settings.watermarkOpacity / 100,
    watermark_rotation: settings.watermarkRotation ?? 0,
    output_folder: settings.outputFolder || './output',
  };
  return purpose === 'preview' ? { ...run, ...PREVIEW_OVERRIDES } : run;
}
