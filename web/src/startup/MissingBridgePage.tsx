import { useLanguage } from '../i18n/useLanguage';

/** The whole page when the shell's bridge is missing: nothing else could work. */
export function MissingBridgePage() {
  const { t } = useLanguage();
  return (
    <main
      role="alert"
      data-page="missing-bridge"
      className="flex min-h-screen flex-col items-center justify-center gap-3 p-8 text-center"
    >
      <h1 className="text-xl font-semibold">{t('startup.missingBridgeTitle')}</h1>
      <p className="max-w-lg text-sm text-gray-600">{t('startup.missingBridgeMessage')}</p>
    </main>
  );
}
