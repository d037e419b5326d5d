import { type Dispatch, type SetStateAction, useCallback, useId } from 'react';
import { useLanguage } from '../i18n/useLanguage';
import { invoke } from '../native/bridge';
import { useToastContext } from '../notifications/ToastContext';
import { type PresetFields, presetFields } from '../presets/storedPreset';
import { failureMessage } from './failureMessage';
import { ALL_SETTING_KEYS } from './formChange';
import type { PresetSettings } from './presetSettings';
import { SettingsForm } from './SettingsForm';
import { TextField } from './TextField';
import { useFieldsOf } from './useFieldsOf';

type SettingEditorProps = {
  preset: PresetSettings | null;
  /**
   * The page's state setter. Every change is applied to the preset of the
   * moment it lands (an answer from the folder picker, a key typed just
   * before a click), never to a copy taken when the editor was drawn.
   */
  onPresetChange: Dispatch<SetStateAction<PresetSettings | null>>;
};

/** The preset's name and description over the settings form. */
export function SettingEditor({ preset, onPresetChange }: SettingEditorProps) {
  if (!preset) return <EditorLoading />;
  return <PresetEditor preset={preset} onPresetChange={onPresetChange} />;
}

function EditorLoading() {
  const { t } = useLanguage();
  return (
    <div className="flex flex-col items-center gap-3 py-16 text-apple-secondary">
      <div className="h-6 w-6 animate-spin rounded-full border-2 border-apple-border border-t-apple-blue" />
      <p className="text-sm">{t('settingsPage.loadingText')}</p>
    </div>
  );
}

function PresetEditor({ preset, onPresetChange }: SettingEditorProps & { preset: PresetSettings }) {
  const { t } = useLanguage();
  const { showError } = useToastContext();
  const ids = { name: useId(), description: useId() };
  // The same record while only the name or the description changes.
  const settings = useFieldsOf(preset, ALL_SETTING_KEYS);

  const changeWith = useCallback(
    (change: Partial<PresetSettings>) =>
      onPresetChange((current) => (current ? { ...current, ...change } : current)),
    [onPresetChange],
  );
  const changeName = useCallback((name: string) => changeWith({ name }), [changeWith]);
  const changeDescription = useCallback(
    (description: string) => changeWith({ description }),
    [changeWith],
  );
  const changeSettings = useCallback(
    (record: PresetFields) => changeWith(presetFields(record)),
    [changeWith],
  );

  const selectOutputFolder = useCallback(async () => {
    try {
      const folder = await invoke<string>('open_folder_dialog');
      if (folder) changeWith({ outputFolder: folder });
    } catch (error) {
      console.error('Failed to select output folder:', error);
      showError(t('common.selectOutputFolder'), failureMessage(error, t));
    }
  }, [changeWith, showError, t]);

  return (
    <div className="mx-auto max-w-3xl space-y-6">
      <section className="space-y-4 rounded-lg border border-apple-border bg-white p-5">
        <h3 className="text-base font-semibold">{t('settingsPage.basicInfo')}</h3>
        <TextField
          id={ids.name}
          label={`${t('settingsPage.name')} *`}
          value={preset.name}
          onValueChange={changeName}
          placeholder={t('settingsPage.enterName')}
        />
        <TextField
          id={ids.description}
          label={t('settingsPage.description')}
          hint={t('settingsPage.descriptionHint')}
          value={preset.description}
          onValueChange={changeDescription}
          placeholder={t('settingsPage.enterDescription')}
        />
      </section>
      <section className="rounded-lg border border-apple-border bg-white p-5">
        <SettingsForm
          settings={settings}
          onSettingsChange={changeSettings}
          onSelectOutputFolder={selectOutputFolder}
        />
      </section>
    </div>
  );
}
