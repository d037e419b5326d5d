import { useLayoutEffect, useRef, useState } from 'react';
import { useLanguage } from '../i18n/useLanguage';
import type { PresetFields } from '../presets/storedPreset';
import type { ChangeField } from './formChange';
import { withSizePreset } from './formValues';
import {
  INITIAL_INDEX_DIALOG,
  type IndexDialogState,
  IndexVariableDialog,
} from './IndexVariableDialog';
import { OutputCard } from './OutputCard';
import { RenameCard } from './RenameCard';
import { ResizeCard } from './ResizeCard';
import { useSystemFonts } from './useSystemFonts';
import { WatermarkCard } from './WatermarkCard';

type SettingsFormProps<T extends PresetFields> = {
  settings: T;
  /** Called with the whole new record after every change; fields the form does not know pass through. */
  onSettingsChange: (settings: T) => void;
  onSelectOutputFolder: () => void;
};

/** Edits the 26 processing settings of one preset; holds no copy of them. */
export function SettingsForm<T extends PresetFields>({
  settings,
  onSettingsChange,
  onSelectOutputFolder,
}: SettingsFormProps<T>) {
  const { t } = useLanguage();
  const { fonts, loading: fontsLoading } = useSystemFonts();
  const [indexDialog, setIndexDialog] = useState<IndexDialogState>(INITIAL_INDEX_DIALOG);

  // A picker answers later; its change applies to the record of that moment.
  const latest = useRef(settings);
  useLayoutEffect(() => {
    latest.current = settings;
  }, [settings]);

  const change: ChangeField = (key, value) => onSettingsChange({ ...latest.current, [key]: value });
  const chooseSizePreset = (key: string) => {
    const next = withSizePreset(latest.current, key);
    if (next) onSettingsChange(next);
  };

  return (
    <div className="space-y-6">
      <div>
        <h2 className="text-xl font-semibold">{t('settings.title')}</h2>
        <p className="text-sm text-apple-secondary">{t('settings.description')}</p>
      </div>
      <OutputCard settings={settings} change={change} onSelectOutputFolder={onSelectOutputFolder} />
      <ResizeCard settings={settings} change={change} onSizePreset={chooseSizePreset} />
      <WatermarkCard
        settings={settings}
        change={change}
        fonts={fonts}
        fontsLoading={fontsLoading}
      />
      <RenameCard
        settings={settings}
        change={change}
        onOpenIndexDialog={() => setIndexDialog({ ...indexDialog, open: true })}
      />
      <IndexVariableDialog
        state={indexDialog}
        onStateChange={setIndexDialog}
        onInsert={(token) => change('renamePattern', latest.current.renamePattern + token)}
      />
    </div>
  );
}
