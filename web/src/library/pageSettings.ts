import type { UiPreferences } from '../preferences/uiPreferences';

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

/** The settings of a run or a preview as the native side takes them, in its key order. */
export type ProcessingSettings = {
  resize_enabled: boolean;
  resize_preset: string;
  resize_width: number;
  resize_height: number;
  resize_mode: string;
  resize_filter: string;
  dpi: number;
  watermark_enabled: boolean;
  watermark_type: string;
  watermark_text: string;
  watermark_font_family: string;
  watermark_font_size: number;
  watermark_color: string;
  watermark_position: string;
  /** A factor: the preset's percent divided by 100. */
  watermark_opacity: number;
  watermark_rotation: number;
  watermark_image_path: string;
  output_format: string;
  output_quality: number;
  output_folder: string;
  remove_exif: boolean;
  rename_enabled: boolean;
  rename_pattern: string;
  overwrite_existing: boolean;
  open_output_folder_after_process: boolean;
  clear_list_after_process: boolean;
};

/** A stored preset as get_setting_detail answers it. */
export type SettingDetail = {
  id?: number | null;
  name: string;
  description: string;
  created_at?: string | null;
  updated_at?: string | null;
} & Omit<
  ProcessingSettings,
  'dpi' | 'watermark_rotation' | 'open_output_folder_after_process' | 'clear_list_after_process'
> & {
    dpi?: number | null;
    watermark_rotation?: number | null;
    open_output_folder_after_process?: boolean | null;
    clear_list_after_process?: boolean | null;
  };

/** One row of the preset list. */
export type SettingOverview = {
  id: number;
  name: string;
  description: string;
  createdAt: string;
  updatedAt: string;
};

export type SettingsPurpose = 'run' | 'preview';

/**
 * Used while no preset is loaded. One shared constant: a fresh object on every
 * render would count as new settings and render the preview again each time.
 */
export const builtInPageSettings: Readonly<PageSettings> = Object.freeze({
  resizeEnabled: false,
  resizePreset: 'custom',
  resizeWidth: 1920,
  resizeHeight: 1080,
  resizeMode: 'fit',
  resizeFilter: 'Lanczos',
  dpi: 72,
  watermarkEnabled: false,
  watermarkType: 'text',
  watermarkText: '',
  watermarkFontFamily: 'Arial',
  watermarkFontSize: 24,
  watermarkColor: '#FFFFFF',
  watermarkPosition: 'bottom-right',
  watermarkOpacity: 1,
  watermarkRotation: 0,
  watermarkImagePath: '',
  outputFormat: 'jpg',
  outputQuality: 85,
  outputFolder: './output',
  removeExif: false,
  renameEnabled: false,
  renamePattern: '{original_name}',
  overwriteExisting: false,
  openOutputFolderAfterProcess: true,
  clearListAfterProcess: false,
  language: 'en',
});

/** A stored preset as the page holds it; the remembered input folder is forgotten. */
export function pageSettingsFromDetail(detail: SettingDetail): PageSettings {
  return {
    resizeEnabled: detail.resize_enabled,
    resizePreset: detail.resize_preset || 'custom',
    resizeWidth: detail.resize_width,
    resizeHeight: detail.resize_height,
    resizeMode: detail.resize_mode,
    resizeFilter: detail.resize_filter,
    dpi: detail.dpi ?? 72,
    watermarkEnabled: detail.watermark_enabled,
    watermarkType: detail.watermark_type,
    watermarkText: detail.watermark_text,
    watermarkFontFamily: detail.watermark_font_family,
    watermarkFontSize: detail.watermark_font_size,
    watermarkColor: detail.watermark_color,
    watermarkPosition: detail.watermark_position,
    watermarkOpacity: detail.watermark_opacity,
    watermarkRotation: detail.watermark_rotation ?? 0,
    watermarkImagePath: detail.watermark_image_path,
    outputFormat: detail.output_format,
    outputQuality: detail.output_quality,
    outputFolder: detail.output_folder,
    removeExif: detail.remove_exif,
    renameEnabled: detail.rename_enabled,
    renamePattern: detail.rename_pattern,
    overwriteExisting: detail.overwrite_existing,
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
    resize_enabled: settings.resizeEnabled,
    resize_preset: settings.resizePreset || 'custom',
    resize_width: settings.resizeWidth,
    resize_height: settings.resizeHeight,
    resize_mode: settings.resizeMode,
    resize_filter: settings.resizeFilter || 'Lanczos',
    dpi: settings.dpi ?? 72,
    watermark_enabled: settings.watermarkEnabled,
    watermark_type: settings.watermarkType,
    watermark_text: settings.watermarkText,
    watermark_font_family: settings.watermarkFontFamily,
    watermark_font_size: settings.watermarkFontSize,
    watermark_color: settings.watermarkColor,
    watermark_position: settings.watermarkPosition,
    watermark_opacity: settings.watermarkOpacity / 100,
    watermark_rotation: settings.watermarkRotation ?? 0,
    watermark_image_path: settings.watermarkImagePath,
    output_format: settings.outputFormat,
    output_quality: settings.outputQuality,
    output_folder: settings.outputFolder || './output',
    remove_exif: settings.removeExif,
    rename_enabled: settings.renameEnabled,
    rename_pattern: settings.renamePattern,
    overwrite_existing: settings.overwriteExisting,
    open_output_folder_after_process: settings.openOutputFolderAfterProcess,
    clear_list_after_process: settings.clearListAfterProcess,
  };
  return purpose === 'preview' ? { ...run, ...PREVIEW_OVERRIDES } : run;
}
