import { Clock, FileText, Loader2, RefreshCw, Trash2 } from 'lucide-react';
import { ToolButton } from '../components/ui/ToolButton';
import { Tooltip } from '../components/ui/Tooltip';
import { useLanguage } from '../i18n/useLanguage';
import type { ProcessingLog } from '../native/logRecords';
import { formatLogTime } from './logFormat';

type LogListProps = {
  logs: ProcessingLog[];
  selectedLog: ProcessingLog | null;
  loading: boolean;
  onRefresh: () => void;
  onClearAll: () => void;
  onSelect: (log: ProcessingLog) => void;
  onDelete: (log: ProcessingLog) => void;
};

/** The left column: the stored runs, newest first. */
export function LogList({
  logs,
  selectedLog,
  loading,
  onRefresh,
  onClearAll,
  onSelect,
  onDelete,
}: LogListProps) {
  const { t } = useLanguage();
  return (
    <aside className="flex w-60 shrink-0 flex-col border-r border-apple-border bg-white">
      <div className="flex h-[60px] shrink-0 items-center justify-between border-b border-apple-border px-3">
        <ToolButton title={t('logs.refresh')} disabled={loading} onClick={onRefresh}>
          <RefreshCw className="h-4 w-4" />
        </ToolButton>
        <ToolButton title={t('logs.clearAll')} disabled={logs.length === 0} onClick={onClearAll}>
          <Trash2 className="h-4 w-4" />
        </ToolButton>
      </div>
      <div className="custom-scrollbar min-h-0 flex-1 overflow-y-auto" data-testid="log-list">
        {loading ? (
          <div className="flex flex-col items-center gap-2 p-6 text-sm text-apple-secondary">
            <Loader2 className="h-5 w-5 animate-spin" />
            {t('logs.loading')}
          </div>
        ) : logs.length === 0 ? (
          <div className="flex flex-col items-center gap-2 p-6 text-sm text-apple-secondary">
            <FileText className="h-8 w-8 opacity-40" />
            {t('logs.noLogs')}
          </div>
        ) : (
          logs.map((log, index) => (
            <LogRow
              key={log.id ?? `row-${index}`}
              log={log}
              selected={selectedLog !== null && selectedLog.id === log.id}
              onSelect={onSelect}
              onDelete={onDelete}
            />
          ))
        )}
      </div>
    </aside>
  );
}

type LogRowProps = {
  log: ProcessingLog;
  selected: boolean;
  onSelect: (log: ProcessingLog) => void;
  onDelete: (log: ProcessingLog) => void;
};

function LogRow({ log, selected, onSelect, onDelete }: LogRowProps) {
  const { t } = useLanguage();
  return (
    <div
      data-testid="log-row"
      aria-selected={selected}
      className={`flex items-center border-b border-apple-border/60 ${selected ? 'bg-blue-50' : 'hover:bg-apple-gray'}`}
    >
      <button
        type="button"
        className="min-w-0 flex-1 py-2 pl-3 pr-1 text-left"
        onClick={() => onSelect(log)}
      >
        <div className="flex items-center gap-1.5 text-[13px] font-medium">
          <Clock className="h-3.5 w-3.5 shrink-0 text-apple-secondary" />
          <span className="truncate" data-testid="log-time">
            {formatLogTime(log.createdAt)}
          </span>
        </div>
        {/* Equal columns, except that the count never gives up its words for them. */}
        <div className="mt-1 grid grid-cols-[minmax(max-content,1fr)_1fr_1fr] gap-1 text-xs">
          <span className="truncate text-apple-secondary">
            {log.totalFiles} {t('logs.files')}
          </span>
          <span>
            <span className="rounded-full bg-green-100 px-1.5 py-0.5 text-green-700">
              {log.successfulFiles}
            </span>
          </span>
          <span>
            <span className="rounded-full bg-red-100 px-1.5 py-0.5 text-red-700">
              {log.failedFiles}
            </span>
          </span>
        </div>
      </button>
      <Tooltip text={t('logs.deleteLog')} side="right" className="shrink-0">
        <button
          type="button"
          aria-label={t('logs.deleteLog')}
          className="mr-1.5 rounded-md p-1.5 text-red-500 hover:bg-red-50 hover:text-red-600"
          onClick={() => onDelete(log)}
        >
          <Trash2 className="h-4 w-4" />
        </button>
      </Tooltip>
    </div>
  );
}
