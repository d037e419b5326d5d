import { memo, useCallback, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { useLanguage } from '../i18n/useLanguage';
import type { PresetFields } from '../presets/storedPreset';
import { type ChangeField, settersFor } from './formChange';
import { withSizePreset } from './formValues';
import {
  INITIAL_INDEX_DIALOG,
  type IndexDialogState,
  IndexVariableDialog,
} from './IndexVariableDialog';
import { OUTPUT_KEYS, OutputCard } from './OutputCard';
import { RENAME_KEYS, RenameCard } from './RenameCard';
import { RESIZE_KEYS, ResizeCard } from './ResizeCard';
import { useFieldsOf } from './useFieldsOf';
import { useSystemFonts } from './useSystemFonts';
import { WATERMARK_KEYS, WatermarkCard } from './WatermarkCard';

type SettingsFormProps<T extends PresetFields> = {
  settings: T;
  /** Called with the whole new record after every change; fields the form does not know pass through. */
  onSettingsChange: (settings: T) => void;
  onSelectOutputFolder: () => void;
};

/**
 * Edits the 26 processing settings of one preset; holds no copy of them.
 * Drawn again only when its props change. Each card gets only the settings
 * it shows, as a record that stays the same while they do, and setters that
 * never change: a change redraws the one card it belongs to, whose memoised
 * fields (selects, tiles, check boxes) stay as they were unless it is theirs.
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
  const set = useMemo(() => settersFor(change), [change]);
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

  const output = useFieldsOf(settings, OUTPUT_KEYS);
  const resize = useFieldsOf(settings, RESIZE_KEYS);
  const watermark = useFieldsOf(settings, WATERMARK_KEYS);
  const rename = useFieldsOf(settings, RENAME_KEYS);

  return (
    <div className="space-y-6">
      <div>
        <h2 className="text-xl font-semibold">{t('settings.title')}</h2>
        <p className="text-sm text-apple-secondary">{t('settings.description')}</p>
      </div>
      <OutputCard settings={output} set={set} onSelectOutputFolder={onSelectOutputFolder} />
      <ResizeCard settings={resize} set={set} onSizePreset={chooseSizePreset} />
      <WatermarkCard settings={watermark} set={set} fonts={fonts} fontsLoading={fontsLoading} />
      <RenameCard settings={rename} set={set} onOpenIndexDialog={openIndexDialog} />
      <IndexVariableDialog
        state={indexDialog}
        onStateChange={setIndexDialog}
        onInsert={insertIndex}
      />
    </div>
  );
}

export const SettingsForm = memo(SettingsFormFields) as typeof SettingsFormFields;
