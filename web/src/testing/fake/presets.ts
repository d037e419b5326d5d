import { type Args, integer, nowRfc3339, record } from './args';

export const SETTING_KEYS = [
  'resize_enabled',
  'resize_preset',
  'resize_width',
  'resize_height',
  'resize_mode',
  'resize_filter',
  'dpi',
  'watermark_enabled',
  'watermark_type',
  'watermark_text',
  'watermark_font_family',
  'watermark_font_size',
  'watermark_color',
  'watermark_position',
  'watermark_opacity',
  'watermark_rotation',
  'watermark_image_path',
  'output_format',
  'output_quality',
  'output_folder',
  'remove_exif',
  'rename_enabled',
  'rename_pattern',
  'overwrite_existing',
  'open_output_folder_after_process',
  'clear_list_after_process',
] as const;

export type SettingDetail = { id?: number | null; name: string; description: string } & Record<
  (typeof SETTING_KEYS)[number],
  string | number | boolean
> & { created_at?: string; updated_at?: string };

const DEFAULT_SETTINGS = {
  resize_enabled: true,
  resize_preset: 'custom',
  resize_width: 1920,
  resize_height: 1080,
  resize_mode: 'fit',
  resize_filter: 'Lanczos',
  dpi: 72,
  watermark_enabled: false,
  watermark_type: 'text',
  watermark_text: 'COPYRIGHT',
  watermark_font_family: 'Arial',
  watermark_font_size: 24,
  watermark_color: '#FFFFFF',
  watermark_position: 'bottom-right',
  watermark_opacity: 70,
  watermark_rotation: 0,
  watermark_image_path: '',
  output_format: 'jpg',
  output_quality: 85,
  output_folder: './output',
  remove_exif: false,
  rename_enabled: false,
  rename_pattern: '{original_name}',
  overwrite_existing: false,
  open_output_folder_after_process: true,
  clear_list_after_process: false,
};

/** The presets, with the "Default" preset seeded back whenever it is missing. */
export function createPresetStore() {
  let presets: SettingDetail[] = [];
  let nextId = 1;

  const seed = () => {
    if (presets.some((preset) => preset.name === 'Default')) return;
    const now = nowRfc3339();
    presets.push({
      id: nextId++,
      name: 'Default',
      description: 'Default image processing settings',
      ...DEFAULT_SETTINGS,
      created_at: now,
      updated_at: now,
    });
  };

  const withSeed =
    <T>(command: (cmd: string, args: Args) => T) =>
    (cmd: string, args: Args): T => {
      seed();
      return command(cmd, args);
    };

  return {
    seed,
    get_settings_overview: withSeed(() =>
      [...presets]
        .sort(
          (a, b) =>
            (b.updated_at ?? '').localeCompare(a.updated_at ?? '') || (b.id ?? 0) - (a.id ?? 0),
        )
        .map((preset) => ({
          id: preset.id,
          name: preset.name,
          description: preset.description,
          createdAt: preset.created_at,
          updatedAt: preset.updated_at,
        })),
    ),
    get_setting_detail: withSeed((cmd, args) => {
      const id = integer(cmd, args, 'settingId');
      const preset = presets.find((entry) => entry.id === id);
      return preset ? { ...preset } : null;
    }),
    save_setting: withSeed((cmd, args) => {
      const setting = record<SettingDetail>(cmd, args, 'setting', [
        'name',
        'description',
        ...SETTING_KEYS,
      ]);
      const id = setting.id ?? null;
      if (presets.some((preset) => preset.name === setting.name && preset.id !== id)) {
        throw 'Failed to save setting: UNIQUE constraint failed: settings.name';
      }
      const now = nowRfc3339();
      const fields = Object.fromEntries(SETTING_KEYS.map((key) => [key, setting[key]]));
      if (id === null) {
        const stored = {
          ...fields,
          id: nextId++,
          name: setting.name,
          description: setting.description,
          created_at: now,
          updated_at: now,
        };
        presets.push(stored as SettingDetail);
        return stored.id;
      }
      const existing = presets.find((preset) => preset.id === id);
      if (!existing) throw 'Failed to save setting: FOREIGN KEY constraint failed';
      Object.assign(existing, fields, {
        name: setting.name,
        description: setting.description,
        updated_at: now,
      });
      return id;
    }),
    delete_setting: withSeed((cmd, args) => {
      const id = integer(cmd, args, 'settingId');
      presets = presets.filter((preset) => preset.id !== id);
      return null;
    }),
  };
}
