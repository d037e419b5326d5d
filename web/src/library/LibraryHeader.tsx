import { Play, Settings } from 'lucide-react';
import { Button } from '../components/ui/Button';
import { Tooltip } from '../components/ui/Tooltip';
import { fillPlaceholder } from '../i18n/fillPlaceholder';
import { useLanguage } from '../i18n/useLanguage';
import type { SettingOverview } from './pageSettings';
import { PresetPicker } from './PresetPicker';

export type LibraryHeaderProps = {
  totalItems: number;
  presets: SettingOverview[];
  chosenPresetId: number | null;
  onChoosePreset: (settingId: number) => void;
  onEditSettings: () => void;
  /** Starts a run; the button is disabled while none is offered. */
  onStartProcessing?: () => void;
  startDisabled: boolean;
};

export function LibraryHeader({
  totalItems,
  presets,
  chosenPresetId,
  onChoosePreset,
  onEditSettings,
  onStartProcessing,
  startDisabled,
}: LibraryHeaderProps) {
  const { t } = useLanguage();
  return (
    <div className="flex h-[60px] shrink-0 items-center justify-between border-b border-apple-border px-4 py-3">
      <div>
        <h1 className="text-lg leading-tight font-semibold">{t('libraryPage.title')}</h1>
        <p className="text-sm text-apple-secondary" data-testid="total-images">
          {fillPlaceholder(t('libraryPage.totalImages'), '{{count}}', totalItems)}
        </p>
      </div>
      <div className="flex items-center gap-3">
        <PresetPicker
          presets={presets}
          chosenPresetId={chosenPresetId}
          onChoosePreset={onChoosePreset}
        />
        <Tooltip text="Edit Settings">
          <button
            type="button"
            aria-label="Edit Settings"
            disabled={chosenPresetId === null}
            onClick={onEditSettings}
            className="flex h-10 items-center rounded-md border border-apple-border px-3 hover:bg-apple-gray disabled:cursor-not-allowed disabled:opacity-50"
          >
            <Settings className="h-4 w-4 text-apple-secondary" />
          </button>
        </Tooltip>
        <Button disabled={startDisabled || !onStartProcessing} onClick={onStartProcessing}>
          <Play className="mr-2 h-4 w-4" />
          Start Processing
        </Button>
      </div>
    </div>
  );
}
