import { Button } from '../../components/ui/Button';
import {
  Dialog,
  DialogContent,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '../../components/ui/Dialog';
import { useLanguage } from '../../i18n/useLanguage';
import { type ProgressRecord, progressPercent } from './progress';

type ProgressDialogProps = {
  isOpen: boolean;
  progress: ProgressRecord | null;
  isProcessing: boolean;
  /** Every close request: a cancel during a run, closing after it. */
  onCancel: () => void;
};

export function ProgressDialog({ isOpen, progress, isProcessing, onCancel }: ProgressDialogProps) {
  const { t } = useLanguage();
  const finished = !isProcessing && progress !== null;
  return (
    <Dialog
      open={isOpen}
      onOpenChange={(open) => {
        if (!open) onCancel();
      }}
    >
      <DialogContent className="max-w-md" draggable={false} showCloseButton={!isProcessing}>
        <DialogHeader>
          <DialogTitle>{t('progress.title')}</DialogTitle>
        </DialogHeader>
        <div className="space-y-4">
          <div className="flex items-center justify-between text-sm">
            <span>{t('progress.processing')}</span>
            <span data-testid="progress-count">
              {progress ? `${progress.current}/${progress.total}` : '0/0'}
            </span>
          </div>
          <div className="h-2 w-full overflow-hidden rounded-full bg-apple-gray">
            <div
              data-testid="progress-bar"
              className="h-full rounded-full bg-apple-blue transition-all duration-300"
              style={{ width: `${progressPercent(progress)}%` }}
            />
          </div>
          {progress ? (
            <p className="text-sm text-apple-secondary" data-testid="progress-current-file">
              {`${t('progress.currentFile')}: ${progress.currentFile}`}
            </p>
          ) : null}
          {finished && progress.successCount !== undefined ? (
            <p className="text-sm text-green-600">{`${t('progress.success')}: ${progress.successCount}`}</p>
          ) : null}
          {finished && progress.errorCount !== undefined && progress.errorCount > 0 ? (
            <p className="text-sm text-red-600">{`${t('progress.failed')}: ${progress.errorCount}`}</p>
          ) : null}
          {isProcessing ? (
            <div className="flex items-center gap-2">
              <div
                data-testid="progress-spinner"
                className="h-4 w-4 animate-spin rounded-full border-b-2 border-apple-blue"
              />
              <span className="text-sm text-apple-secondary">{t('progress.pleaseWait')}</span>
            </div>
          ) : null}
        </div>
        <DialogFooter className="mt-6">
          <Button
            variant="outline"
            onClick={onCancel}
            className={
              isProcessing ? 'border-red-300 bg-red-50 text-red-600 hover:bg-red-100' : undefined
            }
          >
            {isProcessing ? t('common.cancel') : t('common.close')}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
