import { useEffect } from 'react';
import { Route, Routes } from 'react-router-dom';
import { AppLayout } from './layout/AppLayout';
import { LibraryPage } from './library/LibraryPage';
import { LogsPage } from './logs/LogsPage';
import { SettingsPage } from './settings/SettingsPage';

/** The web view's own context menu never opens. */
function useNoContextMenu() {
  useEffect(() => {
    const block = (event: Event) => event.preventDefault();
    document.addEventListener('contextmenu', block);
    return () => document.removeEventListener('contextmenu', block);
  }, []);
}

export function App() {
  useNoContextMenu();
  return (
    <AppLayout>
      <Routes>
        <Route path="/" element={<LibraryPage />} />
        <Route path="/library" element={<LibraryPage />} />
        <Route path="/settings" element={<SettingsPage />} />
        <Route path="/logs" element={<LogsPage />} />
        <Route path="*" element={null} />
      </Routes>
    </AppLayout>
  );
}
