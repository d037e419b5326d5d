import { Save, Settings } from 'lucide-react';
import { Button } from '../components/ui/Button';
import { ConfirmDialog } from '../components/ui/ConfirmDialog';
import { fillPlaceholder } from '../i18n/fillPlaceholder';
import { useLanguage } from '../i18n/useLanguage';
import { PresetList } from './PresetList';
import { SettingEditor } from './SettingEditor';
import { useSettingsPage } from './useSettingsPage';

/**
 * Both questions confirm with an outline button tinted red: red edge and
 * text, and a light red fill only under the pointer.
 */
const RED_TINTED_CONFIRM = {
  confirmVariant: 'outline',
  confirmClassName: 'border-red-200 text-red-600 hover:bg-red-50',
} as const;

/** Presets listed on the left, the chosen one edited on the right. */
export function SettingsPage() {
  const { t } = useLanguage();
  const page = useSettingsPage();
  const { selected, mode } = page;

  const modeLine =
    mode === 'list'
      ? t('settingsPage.selectToEdit')
      : mode === 'new'
        ? t('settingsPage.createNew')
        : `${t('settingsPage.edit')}: ${selected?.name || 'Unknown'}`;

  return (
    <div className="flex min-h-0 flex-1" data-page="settings">
      <PresetList
        presets={page.presets}
        loading={page.loading}
        selectedId={selected?.id}
        onOpen={page.openRow}
        onDelete={page.setDeleteTarget}
        onNew={page.startNew}
        onClearAll={page.openClearAll}
      />
      <div className="flex min-w-0 flex-1 flex-col">
        <header className="flex h-[60px] items-center justify-between border-b border-apple-border bg-white px-6">
          <div className="min-w-0">
            <h1 className="text-base font-semibold">{t('settings.title')}</h1>
            <p className="truncate text-xs text-apple-secondary" data-testid="editor-mode">
              {modeLine}
            </p>
          </div>
          {mode === 'list' ? null : (
            <Button size="sm" onClick={page.save} disabled={page.saving}>
              <Save className="mr-2 h-4 w-4" />
              {t(page.saving ? 'settingsPage.saving' : 'settingsPage.saveSetting')}
            </Button>
          )}
        </header>
        <div className="custom-scrollbar min-h-0 flex-1 overflow-y-auto p-6">
          {mode === 'list' ? (
            <div className="flex flex-col items-center gap-2 py-24 text-center text-apple-secondary">
              <Settings className="h-12 w-12" />
              <h2 className="text-lg font-medium text-apple-text">
                {t('settingsPage.selectSetting')}
              </h2>
              <p className="text-sm">{t('settingsPage.selectSettingDesc')}</p>
            </div>
          ) : (
            <SettingEditor preset={selected} onPresetChange={page.setSelected} />
          )}
        </div>
      </div>

      <ConfirmDialog
        open={page.deleteTarget !== null}
        title={t('settingsPage.deleteConfirmTitle')}
        description={fillPlaceholder(
          t('settingsPage.deleteConfirmDesc'),
          '{name}',
          page.deleteTarget?.name ?? '',
        )}
        cancelLabel={t('common.cancel')}
        confirmLabel={t('common.delete')}
        {...RED_TINTED_CONFIRM}
        onCancel={() => page.setDeleteTarget(null)}
        onConfirm={page.deletePreset}
      />
      <ConfirmDialog
        open={page.clearAllOpen}
        title={t('settingsPage.clearAllConfirmTitle')}
        description={t('settingsPage.clearAllConfirmDesc')}
        cancelLabel="Cancel"
        confirmLabel={t('settingsPage.clearAll')}
        {...RED_TINTED_CONFIRM}
        onCancel={() => page.setClearAllOpen(false)}
        onConfirm={page.clearAll}
      />
    </div>
  );
}
