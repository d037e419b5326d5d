import { Button } from '../../components/ui/Button';
import {
  Dialog,
  DialogContent,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '../../components/ui/Dialog';
import { useLanguage } from '../../i18n/useLanguage';

type MobileUploadDialogProps = {
  open: boolean;
  starting: boolean;
  /** The code's data URL; empty: a placeholder square. */
  qrImage: string;
  /** Every way out of the dialog stops the service. */
  onStop: () => void;
};

function StartingBody({ text }: { text: string }) {
  return (
    <div className="flex flex-col items-center justify-center py-8" data-testid="upload-starting">
      <div className="h-10 w-10 animate-spin rounded-full border-4 border-gray-200 border-b-apple-blue" />
      <p className="mt-4 text-apple-secondary">{text}</p>
    </div>
  );
}

function QrCodeBox({ qrImage, placeholder }: { qrImage: string; placeholder: string }) {
  return (
    <div className="rounded-lg bg-white p-4 shadow-sm">
      {qrImage ? (
        <img src={qrImage} alt="QR Code" width={128} height={128} className="h-32 w-32" />
      ) : (
        <div className="flex h-32 w-32 items-center justify-center bg-gray-100 text-sm text-gray-400">
          {placeholder}
        </div>
      )}
    </div>
  );
}

/** Shows the code a phone scans to open the upload page, while the service starts and runs. */
export function MobileUploadDialog({ open, starting, qrImage, onStop }: MobileUploadDialogProps) {
  const { t } = useLanguage();
  return (
    <Dialog open={open} onOpenChange={(next) => (next ? undefined : onStop())}>
      <DialogContent>
        <DialogHeader>
          <DialogTitle>{t('common.mobileUpload')}</DialogTitle>
        </DialogHeader>
        {starting ? (
          <StartingBody text={t('libraryPage.startingService')} />
        ) : (
          <div className="flex flex-col items-center justify-center gap-4 text-center">
            <QrCodeBox qrImage={qrImage} placeholder={t('libraryPage.qrCodePlaceholder')} />
            <div className="max-w-md space-y-2">
              <p className="font-medium text-apple-text">{t('libraryPage.scanWithMobile')}</p>
              <p className="text-sm text-apple-secondary">
                {t('libraryPage.mobileUploadDescription')}
              </p>
            </div>
          </div>
        )}
        {starting ? null : (
          <DialogFooter className="mt-6">
            <Button variant="outline" className="min-w-[120px]" onClick={onStop}>
              {t('libraryPage.stopService')}
            </Button>
          </DialogFooter>
        )}
      </DialogContent>
    </Dialog>
  );
}
