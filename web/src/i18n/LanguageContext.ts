import { createContext } from 'react';
import { availableLanguages, type Language } from './languages';

export type LanguageContextValue = {
  language: string;
  setLanguage: (code: string) => void;
  t: (key: string) => string;
  availableLanguages: Language[];
};

export const LanguageContext = createContext<LanguageContextValue | null>(null);

/** What useLanguage gives outside a provider: English keys shown as they are. */
export const fallbackLanguageContext: LanguageContextValue = {
  language: 'en',
  setLanguage: () => {
    console.warn('[LanguageContext] setLanguage called without provider; call ignored.');
  },
  t: (key) => key,
  availableLanguages,
};
