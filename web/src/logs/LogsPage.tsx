import { Button } from '../components/ui/Button';
import { ConfirmDialog } from '../components/ui/ConfirmDialog';
import { useLanguage } from '../i18n/useLanguage';
import { LogDetails, NoLogSelected } from './LogDetails';
import { LogList } from './LogList';
import { formatLogTime } from './logFormat';
import { useProcessingLogs } from './useProcessingLogs';

/** The stored processing runs: pick one to read its outcome file by file. */
export function LogsPage() {
  const { t } = useLanguage();
  const state = useProcessingLogs();
  const { selectedLog, listLoading } = state;
  return (
    <div className="flex min-h-0 flex-1" data-page="logs">
      <LogList
        logs={state.logs}
        selectedLog={selectedLog}
        loading={listLoading}
        onRefresh={() => void state.loadLogs()}
        onClearAll={state.askClearAll}
        onSelect={state.selectLog}
        onDelete={state.askDelete}
      />
      <section className="flex min-w-0 flex-1 flex-col bg-apple-gray">
        <div className="flex h-[60px] shrink-0 items-center justify-between border-b border-apple-border px-6">
          <div className="min-w-0">
            <h2 className="text-lg font-semibold leading-tight">{t('logs.title')}</h2>
            <p className="truncate text-xs text-apple-secondary" data-testid="log-subtitle">
              {selectedLog
                ? `${t('logs.viewingLogFrom')} ${formatLogTime(selectedLog.createdAt)}`
                : t('logs.selectLogToView')}
            </p>
          </div>
          <Button
            variant="outline"
            size="sm"
            disabled={listLoading}
            onClick={() => void state.loadLogs()}
          >
            {listLoading ? t('logs.loading') : t('logs.refresh')}
          </Button>
        </div>
        <div className="custom-scrollbar min-h-0 flex-1 overflow-y-auto p-6">
          {selectedLog ? (
            <LogDetails
              log={selectedLog}
              items={state.items}
              itemCount={state.itemCount}
              currentPage={state.currentPage}
              itemsLoading={state.itemsLoading}
              onPageChange={state.changePage}
            />
          ) : (
            <NoLogSelected />
          )}
        </div>
      </section>
      <ConfirmDialog
        open={state.deleteTarget !== null}
        title={t('logs.deleteConfirmTitle')}
        description={t('logs.deleteConfirmDesc')}
        cancelLabel={t('common.cancel')}
        confirmLabel={t('common.delete')}
        onCancel={state.cancelDelete}
        onConfirm={() => void state.confirmDelete()}
      />
      <ConfirmDialog
        open={state.clearAllOpen}
        title={t('logs.clearAllConfirmTitle')}
        description={t('logs.clearAllConfirmDesc')}
        cancelLabel={t('common.cancel')}
        confirmLabel={t('logs.clearAll')}
        onCancel={state.cancelClearAll}
        onConfirm={() => void state.confirmClearAll()}
      />
    </div>
  );
}
