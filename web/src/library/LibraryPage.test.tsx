import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router-dom';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { LanguageProvider } from '../i18n/LanguageProvider';
import { invoke } from '../native/bridge';
import { ToastProvider } from '../notifications/ToastProvider';
import { createFakeBackend, type FakeBackend } from '../testing/fake/fakeBackend';
import { LibraryPage } from './LibraryPage';

vi.setConfig({ testTimeout: 30_000 });

vi.mock('../native/bridge', () => ({
  invoke: vi.fn(),
  isInShell: () => false,
  listen: async () => () => {},
  onDragDrop: async () => () => {},
  convertFileSrc: (path: string) => path,
}));

let backend: FakeBackend;

beforeEach(() => {
  backend = createFakeBackend();
  // Two pages and a half: photo_00045 (newest) opens page 1, photo_00025 page 2.
  backend.control.seedLibrary(45);
  vi.mocked(invoke).mockImplementation(
    async (cmd: string, args: Record<string, unknown> = {}) => backend.handle(cmd, args) as never,
  );
});

function renderLibraryPage() {
  render(
    <ToastProvider>
      <LanguageProvider>
        <MemoryRouter initialEntries={['/library']}>
          <LibraryPage />
        </MemoryRouter>
      </LanguageProvider>
    </ToastProvider>,
  );
}

const rowNamed = (name: string) =>
  screen.queryAllByTestId('image-row').find((row) => within(row).queryByText(name));

/**
 * Clicks the row named `name` in the very task that draws it: a mutation
 * observer's callback runs right after the page's commit, before anything the
 * page deferred to after the drawing.
 */
function clickWhenDrawn(name: string) {
  const list = screen.getByTestId('image-list');
  const clicked = new Promise<void>((resolve) => {
    const observer = new MutationObserver(() => {
      const row = rowNamed(name);
      if (!row) return;
      observer.disconnect();
      row.click();
      resolve();
    });
    observer.observe(list, { childList: true, subtree: true });
  });
  return clicked;
}

const previewedPaths = () =>
  backend.control.calls
    .filter((call) => call.cmd === 'generate_preview_image')
    .map((call) => call.args.filePath);

describe('a row clicked as soon as its page is drawn', () => {
  it.each([
    ['the next page', 'photo_00045.jpg', 'Next', 'photo_00025.jpg'],
    ['the previous page', 'photo_00025.jpg', 'Previous', 'photo_00045.jpg'],
  ])('keeps its preview on %s', async (_, firstPreview, pageButton, clickedName) => {
    const user = userEvent.setup();
    renderLibraryPage();
    await waitFor(() => expect(rowNamed('photo_00045.jpg')).toBeDefined());
    if (pageButton === 'Previous') {
      await user.click(screen.getByRole('button', { name: 'Next' }));
      await waitFor(() => expect(rowNamed('photo_00025.jpg')).toBeDefined());
    }
    // A preview of the page shown first, which the page change takes away.
    await user.click(rowNamed(firstPreview)!);
    await waitFor(() => expect(previewedPaths()).toContain(`/seeded/${firstPreview}`));

    const clicked = clickWhenDrawn(clickedName);
    await user.click(screen.getByRole('button', { name: pageButton }));
    await act(() => clicked);

    await waitFor(() => expect(previewedPaths().at(-1)).toBe(`/seeded/${clickedName}`));
    const panel = await screen.findByTestId('preview-panel');
    await waitFor(() =>
      expect(within(panel).getByTestId('preview-picture')).toHaveAttribute('alt', clickedName),
    );
    expect(screen.queryByTestId('preview-empty')).toBeNull();
  });
});
