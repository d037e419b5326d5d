import { type ReactNode, useCallback, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { invoke, isInShell } from '../native/bridge';
import { AboutDialog } from './AboutDialog';
import { ResizeEdges } from './ResizeEdges';
import { Sidebar } from './Sidebar';
import { TitleBar } from './TitleBar';
import { useMenuEvents } from './useMenuEvents';
import { usePlatform } from './usePlatform';
import { useWindowMaximized } from './useWindowMaximized';

const ignore = () => {};

export function AppLayout({ children }: { children?: ReactNode }) {
  const platform = usePlatform();
  const { maximized, refresh } = useWindowMaximized();
  const [aboutOpen, setAboutOpen] = useState(false);
  const navigate = useNavigate();

  const showAbout = useCallback(() => setAboutOpen(true), []);
  const showPreferences = useCallback(() => navigate('/settings'), [navigate]);
  useMenuEvents(showAbout, showPreferences);

  const toggleMaximize = () => {
    invoke('toggle_maximize').then(() => refresh(), ignore);
  };

  const macos = platform === 'macos';
  return (
    <div
      className={`flex h-screen flex-col overflow-hidden bg-apple-gray font-apple text-apple-text ${
        macos ? 'app-container-macos' : ''
      }`}
    >
      {platform === 'windows' ? (
        <TitleBar
          maximized={maximized}
          onMinimize={() => invoke('minimize_window').catch(ignore)}
          onToggleMaximize={toggleMaximize}
          onClose={() => invoke('close_window').catch(ignore)}
        />
      ) : null}
      <div className={`flex min-h-0 flex-1 ${macos ? 'content-area-macos' : ''}`}>
        <Sidebar onShowAbout={showAbout} />
        <main className="flex min-w-0 flex-1 flex-col">{children}</main>
      </div>
      <AboutDialog isOpen={aboutOpen} onClose={() => setAboutOpen(false)} />
      {isInShell() ? <ResizeEdges maximized={maximized} /> : null}
    </div>
  );
}
