import { createRoot } from 'react-dom/client';
import { LanguageProvider } from '../i18n/LanguageProvider';
import { connectBridge } from '../native/bridge';
import type { VexloIpc } from '../native/ipc';
import { Root } from '../Root';
import { MissingBridgePage } from './MissingBridgePage';

/** Renders the application over `ipc`, or only the error page when there is none. */
export function startPage(ipc: VexloIpc | undefined, container: HTMLElement) {
  const root = createRoot(container);
  if (!ipc) {
    root.render(
      <LanguageProvider>
        <MissingBridgePage />
      </LanguageProvider>,
    );
    return root;
  }
  connectBridge(ipc);
  root.render(<Root />);
  return root;
}
