import { CircleCheck, CircleX, TriangleAlert } from 'lucide-react';
import { TruncatedText } from '../components/ui/TruncatedText';
import { useLanguage } from '../i18n/useLanguage';
import { formatFileSize } from '../lib/formatFileSize';
import type { ProcessingLogItem } from '../native/logRecords';

/** One processed file of a run: outcome, figures, applied steps and the error. */
export function LogItemEntry({ item }: { item: ProcessingLogItem }) {
  const { t } = useLanguage();
  const hasDimensions = Boolean(item.originalWidth) && Boolean(item.originalHeight);
  const format = item.outputFormat ?? '';
  const error = !item.success ? (item.errorMessage ?? '') : '';
  return (
    <li className="px-4 py-3" data-testid="log-item">
      <div className="flex items-center gap-2">
        {item.success ? (
          <CircleCheck className="h-4 w-4 shrink-0 text-green-500" data-outcome="success" />
        ) : (
          <CircleX className="h-4 w-4 shrink-0 text-red-500" data-outcome="failure" />
        )}
        <TruncatedText
          text={item.filename}
          side="bottom"
          className="text-sm font-medium"
          data-testid="file-name"
        />
      </div>
      <div className="mt-1 grid grid-cols-3 gap-2 text-xs text-apple-secondary">
        <span>
          {t('logs.size')}: {formatFileSize(item.fileSize)}
        </span>
        {hasDimensions ? (
          <span>
            {t('logs.dimensions')}: {item.originalWidth}×{item.originalHeight}
          </span>
        ) : null}
        {format !== '' ? (
          <span>
            {t('logs.format')}: {format.toUpperCase()}
          </span>
        ) : null}
      </div>
      {item.resizeApplied || item.watermarkApplied ? (
        <div className="mt-2 flex gap-2 text-xs">
          {item.resizeApplied ? (
            <span className="rounded bg-blue-100 px-2 py-0.5 text-blue-700">
              {t('logs.resize')}
            </span>
          ) : null}
          {item.watermarkApplied ? (
            <span className="rounded bg-green-100 px-2 py-0.5 text-green-700">
              {t('logs.watermark')}
            </span>
          ) : null}
        </div>
      ) : null}
      {error !== '' ? (
        <div className="mt-2 flex items-start gap-2 rounded-md border border-red-200 bg-red-50 p-2 text-xs text-red-700">
          <TriangleAlert className="h-4 w-4 shrink-0" />
          <span className="break-words">{error}</span>
        </div>
      ) : null}
    </li>
  );
}
