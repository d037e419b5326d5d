import { useEffect } from 'react';
import { BrowserRouter } from 'react-router-dom';
import { App } from './App';
import { LanguageProvider } from './i18n/LanguageProvider';
import { emit } from './native/bridge';
import { ToastProvider } from './notifications/ToastProvider';

let announced = false;

/** Tells the shell, once per page load, that the page can be shown. */
function announceReady() {
  if (announced) return;
  announced = true;
  emit('frontend-ready').catch(() => {});
}

export function Root() {
  useEffect(announceReady, []);
  return (
    <ToastProvider>
      <LanguageProvider>
        <BrowserRouter>
          <App />
        </BrowserRouter>
      </LanguageProvider>
    </ToastProvider>
  );
}
