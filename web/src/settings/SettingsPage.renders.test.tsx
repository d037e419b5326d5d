import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { type ComponentPropsWithoutRef, forwardRef } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { LanguageProvider } from '../i18n/LanguageProvider';
import { invoke } from '../native/bridge';
import { ToastProvider } from '../notifications/ToastProvider';
import { createFakeBackend } from '../testing/fake/fakeBackend';
import { SettingsPage } from './SettingsPage';

vi.setConfig({ testTimeout: 30_000 });

vi.mock('../native/bridge', () => ({ invoke: vi.fn() }));

/** The value of every select entry drawn, in drawing order. */
const drawnEntries: string[] = [];

vi.mock('../components/ui/Select', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../components/ui/Select')>();
  const CountedItem = forwardRef<
    HTMLDivElement,
    ComponentPropsWithoutRef<typeof actual.SelectItem>
  >((props, ref) => {
    drawnEntries.push(props.value);
    return <actual.SelectItem ref={ref} {...props} />;
  });
  return { ...actual, SelectItem: CountedItem };
});

// As many fonts as a desktop system lists.
const FONTS = Array.from({ length: 148 }, (_, index) => `Font-${String(index).padStart(3, '0')}`);
const isFont = (value: string) => value.startsWith('Font-');

beforeEach(() => {
  const backend = createFakeBackend();
  vi.mocked(invoke).mockImplementation(async (cmd: string, args: Record<string, unknown> = {}) =>
    cmd === 'get_system_fonts' ? (FONTS as never) : (backend.handle(cmd, args) as never),
  );
});

describe('a key typed in the settings page', () => {
  it.each([['Name *'], ['Description'], ['Watermark Text']])(
    'in "%s" draws none of the font list again',
    async (label) => {
      const user = userEvent.setup();
      render(
        <ToastProvider>
          <LanguageProvider>
            <MemoryRouter initialEntries={['/settings']}>
              <SettingsPage />
            </MemoryRouter>
          </LanguageProvider>
        </ToastProvider>,
      );
      await screen.findByText('Edit: Default');
      // The list is drawn once the fonts are in.
      await waitFor(() => expect(drawnEntries.filter(isFont)).toHaveLength(FONTS.length));
      const field = screen.getByLabelText(label);
      await user.click(field);
      drawnEntries.length = 0;

      await user.keyboard('Web 1920');

      expect((field as HTMLInputElement).value).toMatch(/Web 1920$/);
      expect(drawnEntries.filter(isFont)).toEqual([]);
    },
  );
});
