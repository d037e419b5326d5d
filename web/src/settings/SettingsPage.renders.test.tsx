import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { type ComponentProps, type ComponentPropsWithoutRef, forwardRef } from 'react';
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

/** The tint of every card of the form drawn: one tint to a card. */
const drawnCards: string[] = [];
const CARD_OF_TINT: Record<string, string> = {
  orange: 'output',
  blue: 'resize',
  green: 'watermark',
  purple: 'rename',
};

vi.mock('./FormCard', async (importOriginal) => {
  const actual = await importOriginal<typeof import('./FormCard')>();
  return {
    ...actual,
    FormCard: (props: ComponentProps<typeof actual.FormCard>) => {
      drawnCards.push(CARD_OF_TINT[props.tint]);
      return <actual.FormCard {...props} />;
    },
  };
});

/** How many rows of the preset list were drawn: each row shows its update time. */
let drawnPresetRows = 0;

vi.mock('./relativeTime', async (importOriginal) => {
  const actual = await importOriginal<typeof import('./relativeTime')>();
  return {
    ...actual,
    relativeUpdateTime: (...args: Parameters<typeof actual.relativeUpdateTime>) => {
      drawnPresetRows += 1;
      return actual.relativeUpdateTime(...args);
    },
  };
});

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
  drawnEntries.length = 0;
  const backend = createFakeBackend();
  vi.mocked(invoke).mockImplementation(async (cmd: string, args: Record<string, unknown> = {}) =>
    cmd === 'get_system_fonts' ? (FONTS as never) : (backend.handle(cmd, args) as never),
  );
});

function renderSettingsPage() {
  render(
    <ToastProvider>
      <LanguageProvider>
        <MemoryRouter initialEntries={['/settings']}>
          <SettingsPage />
        </MemoryRouter>
      </LanguageProvider>
    </ToastProvider>,
  );
}

/** The font select, once the fonts are in (it is disabled while they load). */
async function loadedFontSelect() {
  await screen.findByText('Edit: Default');
  const select = screen.getByLabelText('Font Family');
  await waitFor(() => expect(select).toBeEnabled());
  return select;
}

describe('the settings page shown', () => {
  it('draws the entries of a select only once it takes the focus', async () => {
    const user = userEvent.setup();
    renderSettingsPage();
    const fontSelect = await loadedFontSelect();
    expect(drawnEntries).toEqual([]);

    // Tab from the field before it, as a person moves through the form.
    await user.click(screen.getByLabelText('Watermark Text'));
    await user.tab();

    expect(fontSelect).toHaveFocus();
    await waitFor(() => expect(drawnEntries.filter(isFont)).toHaveLength(FONTS.length));
  });
});

describe('a key typed in the settings page', () => {
  // The field, what is typed, and the card it belongs to (none: above the form).
  it.each([
    ['Name *', 'Web 1920', null],
    ['Description', 'Web 1920', null],
    ['Output Folder', '/web', 'output'],
    ['Width (px)', '0', 'resize'],
    ['Watermark Text', 'Web 1920', 'watermark'],
    ['Naming Pattern', '_web', 'rename'],
  ])('in "%s" draws only what it changes', async (label, typed, card) => {
    const user = userEvent.setup();
    renderSettingsPage();
    // The font list drawn, as after a visit to its select.
    const fontSelect = await loadedFontSelect();
    act(() => fontSelect.focus());
    await waitFor(() => expect(drawnEntries.filter(isFont)).toHaveLength(FONTS.length));
    const field = screen.getByLabelText(label);
    await user.click(field);
    drawnEntries.length = 0;
    drawnCards.length = 0;
    drawnPresetRows = 0;

    await user.keyboard(typed);

    expect((field as HTMLInputElement).value.endsWith(typed)).toBe(true);
    // Only the field's own card is drawn again (none for a field above the
    // form); every select's entries (the 148 fonts above all) and the preset
    // list stay as they were.
    expect(new Set(drawnCards)).toEqual(new Set(card ? [card] : []));
    expect(drawnEntries).toEqual([]);
    expect(drawnPresetRows).toBe(0);
  });
});
