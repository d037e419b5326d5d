import { useId, useLayoutEffect, useRef } from 'react';
import { Input } from '../components/ui/Input';
import { Label } from '../components/ui/Label';
import { useLanguage } from '../i18n/useLanguage';
import { invoke } from '../native/bridge';
import { useToastContext } from '../notifications/ToastContext';
import { type PresetFields, presetFields } from '../presets/storedPreset';
import { failureMessage } from './failureMessage';
import type { PresetSettings } from './presetSettings';
import { SettingsForm } from './SettingsForm';

type SettingEditorProps = {
  preset: PresetSettings | null;
  onPresetChange: (preset: PresetSettings) => void;
};

/** The preset's name and description over the settings form. */
export function SettingEditor({ preset, onPresetChange }: SettingEditorProps) {
  const { t } = useLanguage();
  const { showError } = useToastContext();
  const ids = { name: useId(), description: useId() };

  // The folder picker answers later; its choice applies to the preset of that moment.
  const latest = useRef(preset);
  useLayoutEffect(() => {
    latest.current = preset;
  }, [preset]);

  const selectOutputFolder = async () => {
    try {
      const folder = await invoke<string>('open_folder_dialog');
      if (folder && latest.current) onPresetChange({ ...latest.current, outputFolder: folder });
    } catch (error) {
      console.error('Failed to select output folder:', error);
      showError(t('common.selectOutputFolder'), failureMessage(error, t));
    }
  };

  if (!preset) {
    return (
      <div className="flex flex-col items-center gap-3 py-16 text-apple-secondary">
        <div className="h-6 w-6 animate-spin rounded-full border-2 border-apple-border border-t-apple-blue" />
        <p className="text-sm">{t('settingsPage.loadingText')}</p>
      </div>
    );
  }

  return (
    <div className="mx-auto max-w-3xl space-y-6">
      <section className="space-y-4 rounded-lg border border-apple-border bg-white p-5">
        <h3 className="text-base font-semibold">{t('settingsPage.basicInfo')}</h3>
        <div className="space-y-2">
          <Label htmlFor={ids.name}>{t('settingsPage.name')} *</Label>
          <Input
            id={ids.name}
            value={preset.name}
            onChange={(event) => onPresetChange({ ...preset, name: event.target.value })}
            placeholder={t('settingsPage.enterName')}
          />
        </div>
        <div className="space-y-2">
          <Label htmlFor={ids.description}>{t('settingsPage.description')}</Label>
          <p className="text-xs text-apple-secondary">{t('settingsPage.descriptionHint')}</p>
          <Input
            id={ids.description}
            value={preset.description}
            onChange={(event) => onPresetChange({ ...preset, description: event.target.value })}
            placeholder={t('settingsPage.enterDescription')}
          />
        </div>
      </section>
      <section className="rounded-lg border border-apple-border bg-white p-5">
        <SettingsForm
          settings={{ ...presetFields(preset), language: 'en' }}
          onSettingsChange={(record: PresetFields) =>
            onPresetChange({ ...(latest.current ?? preset), ...presetFields(record) })
          }
          onSelectOutputFolder={selectOutputFolder}
        />
      </section>
    </div>
  );
}
