import { TruncatedText } from '../components/ui/TruncatedText';
import { useLanguage } from '../i18n/useLanguage';
import { formatFileSize } from '../lib/formatFileSize';
import type { ImageItem } from './imageItem';
import { compressionText } from './previewFigures';
import type { ProcessedFigures } from './useProcessedFigures';

type PreviewInfoProps = {
  shown: ImageItem[];
  figures: Record<string, ProcessedFigures>;
  failed: (path: string) => boolean;
};

/** The corner box: source figures and, once measured, the processed picture's. */
export function PreviewInfo({ shown, figures, failed }: PreviewInfoProps) {
  const { t } = useLanguage();
  return (
    <div
      data-testid="preview-info"
      className="pointer-events-none absolute right-1 bottom-1 z-20 w-80 rounded-md bg-black/70 p-3 text-xs text-white"
    >
      {shown.map((item) => {
        const processed = figures[item.filepath];
        return (
          <div key={item.filepath}>
            {/* The box lets the pointer through to the picture, except on the name's own text. */}
            <div className="flex max-w-[265px]">
              <TruncatedText
                text={item.filename}
                side="bottom"
                className="pointer-events-auto font-medium"
              />
            </div>
            <div className="mt-1 grid grid-cols-3 text-gray-300">
              <span>{`${item.width}×${item.height}`}</span>
              <span>{formatFileSize(item.size)}</span>
              <span className="uppercase">{item.format}</span>
            </div>
            {failed(item.filepath) ? null : (
              <div className="mt-2 border-t border-gray-500 pt-2">
                <div className="font-medium">{`${t('common.processed')}:`}</div>
                {processed ? (
                  <div className="mt-1 grid grid-cols-2 gap-x-2 text-gray-300">
                    <Figure
                      label={t('common.size')}
                      value={`${processed.width}×${processed.height}`}
                    />
                    <Figure
                      label={t('common.compression')}
                      value={compressionText(item.size, processed.size)}
                    />
                    <Figure label={t('common.format')} value="JPG" />
                    <Figure label={t('common.fileSize')} value={formatFileSize(processed.size)} />
                  </div>
                ) : (
                  <div className="mt-1 text-gray-400">{`${t('common.processing')}...`}</div>
                )}
              </div>
            )}
          </div>
        );
      })}
    </div>
  );
}

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <span>
      <span className="font-medium">{`${label}:`}</span>{' '}
      {/* A figure and its unit stay on one line. */}
      <span className="inline-block whitespace-nowrap">{value}</span>
    </span>
  );
}
