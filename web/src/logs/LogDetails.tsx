import { FileText, LayoutGrid, ListChecks, Loader2 } from 'lucide-react';
import { Pagination } from '../components/ui/Pagination';
import { useLanguage } from '../i18n/useLanguage';
import type { ProcessingLog, ProcessingLogItem } from '../native/logRecords';
import { LogItemEntry } from './LogItemEntry';
import { formatDuration, itemRangeText, pageCount } from './logFormat';

type LogDetailsProps = {
  log: ProcessingLog;
  items: ProcessingLogItem[];
  itemCount: number;
  currentPage: number;
  itemsLoading: boolean;
  onPageChange: (page: number) => void;
};

/** Totals, duration and settings of one run, then its files a page at a time. */
export function LogDetails({
  log,
  items,
  itemCount,
  currentPage,
  itemsLoading,
  onPageChange,
}: LogDetailsProps) {
  const { t } = useLanguage();
  const figures: Array<[string, string | number, string]> = [
    ['logs.totalFiles', log.totalFiles, 'text-apple-text'],
    ['logs.successful', log.successfulFiles, 'text-green-600'],
    ['logs.failed', log.failedFiles, 'text-red-600'],
    ['logs.duration', formatDuration(log.startTime, log.endTime), 'text-apple-text'],
  ];
  return (
    <div className="flex flex-col gap-4" data-testid="log-details">
      <h3 className="flex items-center gap-2 text-base font-semibold">
        <LayoutGrid className="h-4 w-4 text-apple-blue" />
        {t('logs.processingDetails')}
      </h3>
      <div
        className="grid gap-4"
        style={{ gridTemplateColumns: 'repeat(auto-fill, minmax(180px, 1fr))' }}
      >
        {figures.map(([key, value, colour]) => (
          <div
            key={key}
            className="rounded-lg border border-apple-border bg-white p-4"
            data-figure={key}
          >
            <div className="text-xs text-apple-secondary">{t(key)}</div>
            <div className={`mt-1 text-2xl font-semibold ${colour}`}>{value}</div>
          </div>
        ))}
      </div>
      <div>
        <div className="mb-1 text-xs text-apple-secondary">{t('logs.settings')}</div>
        <div
          className="break-words rounded-lg border border-apple-border bg-white p-3 text-sm"
          data-testid="log-settings"
        >
          {log.settingsSummary}
        </div>
      </div>
      <h3 className="flex items-center gap-2 text-base font-semibold">
        <ListChecks className="h-4 w-4 text-apple-blue" />
        {t('logs.processedFiles')}
        <span className="text-sm font-normal text-apple-secondary" data-testid="item-range">
          ({itemRangeText(t, currentPage, itemCount)})
        </span>
      </h3>
      {itemsLoading ? (
        <div className="flex items-center justify-center gap-2 p-6 text-sm text-apple-secondary">
          <Loader2 className="h-4 w-4 animate-spin" />
          {t('logs.loadingFiles')}
        </div>
      ) : items.length > 0 ? (
        <ul className="divide-y divide-apple-border rounded-lg border border-apple-border bg-white">
          {items.map((item, index) => (
            <LogItemEntry key={item.id ?? `item-${index}`} item={item} />
          ))}
        </ul>
      ) : null}
      {/* The count alone decides the pager: it stays in place while a page loads. */}
      <Pagination
        currentPage={currentPage}
        totalPages={pageCount(itemCount)}
        onPageChange={onPageChange}
      />
    </div>
  );
}

/** The right side while no run is chosen. */
export function NoLogSelected() {
  const { t } = useLanguage();
  return (
    <div className="flex h-full flex-col items-center justify-center gap-2 text-center">
      <FileText className="h-16 w-16 text-apple-secondary opacity-30" />
      <h3 className="text-lg font-semibold">{t('logs.selectProcessingLog')}</h3>
      <p className="max-w-sm text-sm text-apple-secondary">{t('logs.selectLogDescription')}</p>
    </div>
  );
}
