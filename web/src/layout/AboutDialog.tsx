import { Dialog, DialogContent, DialogHeader, DialogTitle } from '../components/ui/Dialog';
import { useLanguage } from '../i18n/useLanguage';

const FEATURE_KEYS = [
  'about.batchResize',
  'about.watermark',
  'about.formats',
  'about.rename',
  'about.exif',
  'about.quality',
];

type AboutDialogProps = { isOpen: boolean; onClose: () => void };

export function AboutDialog({ isOpen, onClose }: AboutDialogProps) {
  const { t } = useLanguage();
  return (
    <Dialog open={isOpen} onOpenChange={onClose}>
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>{t('about.title')}</DialogTitle>
        </DialogHeader>
        <div className="flex flex-col items-center gap-2 text-center">
          <div className="flex h-16 w-16 items-center justify-center rounded-full bg-apple-blue">
            <img src="/logo.png" alt={t('splash.logoAlt')} className="h-16 w-16" />
          </div>
          <div className="text-xl font-bold">{t('splash.appName')}</div>
          <div className="text-apple-secondary">{t('about.tagline')}</div>
        </div>
        <p className="mt-4 text-center text-sm">
          {t('about.version')}: {t('splash.version')}
        </p>
        <div className="mt-4 border-t border-apple-border pt-4">
          <h4 className="font-medium">{t('about.features')}:</h4>
          <ul className="mt-2 text-sm text-apple-secondary">
            {FEATURE_KEYS.map((key) => (
              <li key={key}>• {t(key)}</li>
            ))}
          </ul>
        </div>
      </DialogContent>
    </Dialog>
  );
}
