import { SETTING_ROWS, settingDefaults } from '../../presets/processingSettings';
import { storedFromFields } from '../../presets/storedPreset';
import { type Args, integer, nowRfc3339, record } from './args';

export const SETTING_KEYS = SETTING_ROWS.map((row) => row.storedKey);

export type SettingDetail = { id?: number | null; name: string; description: string } & Record<
  (typeof SETTING_KEYS)[number],
  string | number | boolean
> & { created_at?: string; updated_at?: string };

/** What the seeded preset holds: every setting, the two it does not store as they read back. */
const DEFAULT_SETTINGS = storedFromFields(settingDefaults('storedDefault'));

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
