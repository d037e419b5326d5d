import { describe, expect, it } from 'vitest';
import { SETTING_KEYS } from '../testing/fake/presets';
import {
  builtInPageSettings,
  type PageSettings,
  pageSettingsFromDetail,
  processingSettingsFromPage,
  type SettingDetail,
} from './pageSettings';

const detail: SettingDetail = {
  id: 4,
  name: 'Web',
  description: 'for the web',
  resize_enabled: true,
  resize_preset: 'hd',
  resize_width: 1280,
  resize_height: 720,
  resize_mode: 'fill',
  resize_filter: 'Mitchell',
  dpi: 96,
  watermark_enabled: true,
  watermark_type: 'image',
  watermark_text: '© Ana',
  watermark_font_family: 'DejaVu Sans',
  watermark_font_size: 32,
  watermark_color: '#112233',
  watermark_position: 'center',
  watermark_opacity: 70,
  watermark_rotation: 45,
  watermark_image_path: '/marks/logo.png',
  output_format: 'webp',
  output_quality: 70,
  output_folder: '/out',
  remove_exif: true,
  rename_enabled: true,
  rename_pattern: '{original_name}_{index}',
  overwrite_existing: true,
  open_output_folder_after_process: true,
  clear_list_after_process: true,
  created_at: '2026-01-01T00:00:00+00:00',
  updated_at: '2026-01-02T00:00:00+00:00',
};

/** The native record's keys, in its order. */
const RUN_KEYS: string[] = [...SETTING_KEYS];

describe('pageSettingsFromDetail', () => {
  it('copies every setting under its camelCase key, keeps the opacity in percent and forgets the folder', () => {
    const settings = pageSettingsFromDetail(detail);
    expect(settings).toEqual({
      resizeEnabled: true,
      resizePreset: 'hd',
      resizeWidth: 1280,
      resizeHeight: 720,
      resizeMode: 'fill',
      resizeFilter: 'Mitchell',
      dpi: 96,
      watermarkEnabled: true,
      watermarkType: 'image',
      watermarkText: '© Ana',
      watermarkFontFamily: 'DejaVu Sans',
      watermarkFontSize: 32,
      watermarkColor: '#112233',
      watermarkPosition: 'center',
      watermarkOpacity: 70,
      watermarkRotation: 45,
      watermarkImagePath: '/marks/logo.png',
      outputFormat: 'webp',
      outputQuality: 70,
      outputFolder: '/out',
      removeExif: true,
      renameEnabled: true,
      renamePattern: '{original_name}_{index}',
      overwriteExisting: true,
      openOutputFolderAfterProcess: true,
      clearListAfterProcess: true,
      language: 'en',
    });
    expect(Object.keys(settings)).toEqual(Object.keys(builtInPageSettings));
  });

  it.each<[string, Partial<SettingDetail>, Partial<PageSettings>]>([
    ['empty size preset', { resize_preset: '' }, { resizePreset: 'custom' }],
    ['absent dpi', { dpi: undefined }, { dpi: 72 }],
    ['null dpi', { dpi: null }, { dpi: 72 }],
    ['dpi 0 stays', { dpi: 0 }, { dpi: 0 }],
    ['null rotation', { watermark_rotation: null }, { watermarkRotation: 0 }],
    [
      'null open-folder flag',
      { open_output_folder_after_process: null },
      { openOutputFolderAfterProcess: true },
    ],
    [
      'absent clear-list flag',
      { clear_list_after_process: undefined },
      { clearListAfterProcess: false },
    ],
    [
      'false open-folder flag stays',
      { open_output_folder_after_process: false },
      { openOutputFolderAfterProcess: false },
    ],
    ['empty filter is kept', { resize_filter: '' }, { resizeFilter: '' }],
  ])('%s', (_, change, expected) => {
    expect(pageSettingsFromDetail({ ...detail, ...change })).toMatchObject(expected);
  });
});

describe('processingSettingsFromPage', () => {
  const settings = { ...pageSettingsFromDetail(detail), lastInputFolder: '/photos' };

  it('gives all 26 keys in order, the opacity as a factor, and leaves its input alone', () => {
    const before = structuredClone(settings);
    const run = processingSettingsFromPage(settings, 'run');
    expect(Object.keys(run)).toEqual(RUN_KEYS);
    expect(run).toMatchObject({
      watermark_opacity: 0.7,
      output_format: 'webp',
      rename_pattern: '{original_name}_{index}',
    });
    expect(settings).toEqual(before);
    expect(processingSettingsFromPage(builtInPageSettings, 'run').watermark_opacity).toBe(0.01);
  });

  it.each<[string, Partial<PageSettings>, Record<string, unknown>]>([
    ['empty size preset', { resizePreset: '' }, { resize_preset: 'custom' }],
    ['empty filter', { resizeFilter: '' }, { resize_filter: 'Lanczos' }],
    ['empty output folder', { outputFolder: '' }, { output_folder: './output' }],
    ['absent dpi', { dpi: undefined }, { dpi: 72 }],
    ['dpi 0 stays', { dpi: 0 }, { dpi: 0 }],
    ['absent rotation', { watermarkRotation: undefined }, { watermark_rotation: 0 }],
  ])('run and preview: %s', (_, change, expected) => {
    const page = { ...settings, ...change } as PageSettings;
    expect(processingSettingsFromPage(page, 'run')).toMatchObject(expected);
    expect(processingSettingsFromPage(page, 'preview')).toMatchObject(expected);
  });

  it('differs for a preview in exactly the seven output, naming and after-run keys', () => {
    const run = processingSettingsFromPage(settings, 'run');
    const preview = processingSettingsFromPage(settings, 'preview');
    expect(Object.keys(preview)).toEqual(RUN_KEYS);
    const differing = RUN_KEYS.filter(
      (key) => run[key as keyof typeof run] !== preview[key as keyof typeof preview],
    );
    expect(
      Object.fromEntries(differing.map((key) => [key, preview[key as keyof typeof preview]])),
    ).toEqual({
      output_format: 'jpg',
      output_quality: 85,
      rename_enabled: false,
      rename_pattern: '',
      overwrite_existing: false,
      open_output_folder_after_process: false,
      clear_list_after_process: false,
    });
  });

  it('is one shared constant while no preset is loaded', () => {
    expect(Object.isFrozen(builtInPageSettings)).toBe(true);
    expect(builtInPageSettings).toMatchObject({
      resizeEnabled: false,
      watermarkOpacity: 1,
      watermarkText: '',
      language: 'en',
    });
    expect('lastInputFolder' in builtInPageSettings).toBe(false);
  });
});
