import { useContext } from 'react';
import {
  fallbackLanguageContext,
  LanguageContext,
  type LanguageContextValue,
} from './LanguageContext';

export function useLanguage(): LanguageContextValue {
  const value = useContext(LanguageContext);
  if (value) return value;
  console.warn(
    '[LanguageContext] useLanguage called outside <LanguageProvider>. Falling back to default language context.',
  );
  return fallbackLanguageContext;
}
