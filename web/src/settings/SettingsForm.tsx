import { memo, useCallback, useLayoutEffect, useRef, useState } from 'react';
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

/**
 * Edits the 26 processing settings of one preset; holds no copy of them.
 * Drawn again only when its props change; its callbacks to the cards stay
 * the same, so a change redraws the cards and not what they memoise (the
 * font list above all).
 */
function SettingsFormFields<T extends PresetFields>({
  settings,
  onSettingsChange,
  onSelectOutputFolder,
}: SettingsFormProps<T>) {
  const { t } = useLanguage();
  const { fonts, loading: fontsLoading } = useSystemFonts();
  const [indexDialog, setIndexDialog] = useState<IndexDialogState>(INITIAL_INDEX_DIALOG);

  // A picker answers later; its change applies to the record of that moment.
  const latest = useRef(settings);
  const reportTo = useRef(onSettingsChange);
  useLayoutEffect(() => {
    latest.current = settings;
    reportTo.current = onSettingsChange;
  }, [settings, onSettingsChange]);

  const change: ChangeField = useCallback(
    (key, value) => reportTo.current({ ...latest.current, [key]: value }),
    [],
  );
  const chooseSizePreset = useCallback((key: string) => {
    const next = withSizePreset(latest.current, key);
    if (next) reportTo.current(next);
  }, []);
  const openIndexDialog = useCallback(
    () => setIndexDialog((state) => ({ ...state, open: true })),
    [],
  );
  const insertIndex = useCallback(
    (token: string) => change('renamePattern', latest.current.renamePattern + token),
    [change],
  );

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
      <RenameCard settings={settings} change={change} onOpenIndexDialog={openIndexDialog} />
      <IndexVariableDialog
        state={indexDialog}
        onStateChange={setIndexDialog}
        onInsert={insertIndex}
      />
    </div>
  );
}

export const SettingsForm = memo(SettingsFormFields) as typeof SettingsFormFields;
