import { type ReactNode, useCallback, useMemo, useState } from 'react';
import { loadPreferences, setPreference } from '../preferences/uiPreferences';
import { LanguageContext } from './LanguageContext';
import { availableLanguages, DEFAULT_LANGUAGE, isLanguageCode } from './languages';
import { translate } from './translate';

function initialLanguage(): string {
  try {
    const stored = loadPreferences().language;
    return isLanguageCode(stored) ? stored : DEFAULT_LANGUAGE;
  } catch (error) {
    console.error('Failed to load language settings:', error);
    return DEFAULT_LANGUAGE;
  }
}

export function LanguageProvider({ children }: { children: ReactNode }) {
  const [language, setCurrent] = useState(initialLanguage);

  const setLanguage = useCallback((code: string) => {
    console.info('Setting language to:', code);
    setCurrent(code);
    setPreference('language', code);
  }, []);

  const t = useCallback((key: string) => translate(language, key), [language]);

  const value = useMemo(
    () => ({ language, setLanguage, t, availableLanguages }),
    [language, setLanguage, t],
  );

  return <LanguageContext.Provider value={value}>{children}</LanguageContext.Provider>;
}
