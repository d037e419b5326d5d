import { FileImage } from 'lucide-react';
import { useLanguage } from '../i18n/useLanguage';

/** Files hover over the window: the list shows where they will land. */
export function DragOverlay() {
  const { t } = useLanguage();
  return (
    <div
      data-testid="drag-overlay"
      className="pointer-events-none absolute inset-0 z-20 flex flex-col items-center justify-center gap-2 rounded-lg border-2 border-dashed border-blue-500 bg-blue-50/80 backdrop-blur-sm"
    >
      <FileImage className="h-12 w-12 text-blue-500" />
      <span className="text-lg font-medium text-blue-500">{t('common.dropImagesHere')}</span>
    </div>
  );
}

/** A drop is being read and saved. */
export function DropOverlay() {
  const { t } = useLanguage();
  return (
    <div
      data-testid="drop-overlay"
      className="absolute inset-0 z-10 flex flex-col items-center justify-center gap-2 bg-gray-100/80 backdrop-blur-sm"
    >
      <div className="h-8 w-8 animate-spin rounded-full border-2 border-blue-500 border-t-transparent" />
      <span className="text-sm text-gray-700">{t('common.processingDroppedFiles')}</span>
    </div>
  );
}
