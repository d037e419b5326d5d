import { Plus, Settings, Trash2 } from 'lucide-react';
import { memo } from 'react';
import { Button } from '../components/ui/Button';
import { mergeClassNames } from '../components/ui/mergeClassNames';
import { ToolButton } from '../components/ui/ToolButton';
import { Tooltip } from '../components/ui/Tooltip';
import { TruncatedText } from '../components/ui/TruncatedText';
import { useLanguage } from '../i18n/useLanguage';
import type { SettingOverview } from '../presets/storedPreset';
import { relativeUpdateTime } from './relativeTime';

type PresetListProps = {
  presets: SettingOverview[];
  loading: boolean;
  selectedId: number | undefined;
  onOpen: (row: SettingOverview) => void;
  onDelete: (row: SettingOverview) => void;
  onNew: () => void;
  onClearAll: () => void;
};

/** Drawn again only when the list or the selection changes, not for an edit. */
export const PresetList = memo(function PresetList({
  presets,
  loading,
  selectedId,
  onOpen,
  onDelete,
  onNew,
  onClearAll,
}: PresetListProps) {
  const { t } = useLanguage();
  return (
    <aside className="flex w-60 min-w-60 flex-col border-r border-apple-border bg-white">
      <div className="flex h-[60px] items-center justify-end gap-2 border-b border-apple-border px-3">
        <ToolButton title={t('settingsPage.newSetting')} onClick={onNew}>
          <Plus className="h-4 w-4" />
        </ToolButton>
        <ToolButton
          title={t('settingsPage.clearAll')}
          disabled={presets.length === 0}
          onClick={onClearAll}
        >
          <Trash2 className="h-4 w-4" />
        </ToolButton>
      </div>
      <div className="custom-scrollbar min-h-0 flex-1 overflow-y-auto" data-testid="preset-list">
        {loading ? (
          <div className="flex flex-col items-center gap-3 py-12 text-apple-secondary">
            <div className="h-6 w-6 animate-spin rounded-full border-2 border-apple-border border-t-apple-blue" />
            <p className="text-sm">{t('settingsPage.loading')}</p>
          </div>
        ) : presets.length === 0 ? (
          <div className="flex flex-col items-center gap-2 py-12 text-apple-secondary">
            <Settings className="h-8 w-8" />
            <p className="text-sm">{t('settingsPage.noSettings')}</p>
          </div>
        ) : (
          <ul>
            {presets.map((row) => (
              <li
                key={row.id}
                data-preset-id={row.id}
                className={mergeClassNames(
                  'flex items-center gap-1 border-b border-apple-gray px-3 py-2',
                  row.id === selectedId ? 'bg-blue-50' : 'hover:bg-apple-gray',
                )}
              >
                <button
                  type="button"
                  className="min-w-0 flex-1 text-left"
                  onClick={() => onOpen(row)}
                >
                  <TruncatedText
                    text={row.name}
                    className="text-sm font-medium"
                    data-testid="preset-name"
                  />
                  <TruncatedText
                    text={row.description || t('settingsPage.imageProcessingConfig')}
                    className="text-xs text-apple-secondary"
                  />
                  <div className="text-xs text-apple-secondary">
                    {relativeUpdateTime(row.updatedAt, t)}
                  </div>
                </button>
                <Tooltip text={t('settingsPage.deleteSetting')} side="right" className="shrink-0">
                  <Button
                    variant="ghost"
                    size="icon"
                    className="h-7 w-7 text-red-500 hover:bg-red-50"
                    aria-label={t('settingsPage.deleteSetting')}
                    onClick={() => onDelete(row)}
                  >
                    <Trash2 className="h-3.5 w-3.5" />
                  </Button>
                </Tooltip>
              </li>
            ))}
          </ul>
        )}
      </div>
    </aside>
  );
});
