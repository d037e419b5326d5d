import { act, configure, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { LanguageProvider } from '../i18n/LanguageProvider';
import { invoke } from '../native/bridge';
import { createFakeBackend, type FakeBackend } from '../testing/fake/fakeBackend';
import { ToastProvider } from '../notifications/ToastProvider';
import { SettingsPage } from './SettingsPage';

// The whole form renders in jsdom on every change; a busy machine needs room.
configure({ asyncUtilTimeout: 10_000 });
vi.setConfig({ testTimeout: 30_000 });

vi.mock('../native/bridge', () => ({ invoke: vi.fn() }));

type Call = { cmd: string; args: Record<string, unknown> };
let calls: Call[];
let backend: FakeBackend;
/** Answers with a failure text instead of the fake's answer while it returns one. */
let failWith: (call: Call) => string | undefined;

beforeEach(() => {
  calls = [];
  backend = createFakeBackend();
  failWith = () => undefined;
  vi.mocked(invoke).mockImplementation(async (cmd: string, args: Record<string, unknown> = {}) => {
    const call = { cmd, args };
    calls.push(call);
    const failure = failWith(call);
    if (failure !== undefined) throw failure;
    return backend.handle(cmd, args) as never;
  });
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

function renderPage(path = '/settings') {
  return render(
    <ToastProvider>
      <LanguageProvider>
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route path="/settings" element={<SettingsPage />} />
            <Route path="/library" element={<div>library route</div>} />
          </Routes>
        </MemoryRouter>
      </LanguageProvider>
    </ToastProvider>,
  );
}

const saves = () =>
  calls
    .filter((call) => call.cmd === 'save_setting')
    .map((call) => call.args.setting as Record<string, unknown>);
const toastTexts = () => screen.queryAllByRole('status').map((toast) => toast.textContent);

describe('saving a new preset', () => {
  it('after a failed list reload, a second Save updates the stored preset instead of failing on its name', async () => {
    renderPage();
    await screen.findByText('Edit: Default');
    fireEvent.click(screen.getByRole('button', { name: 'New Setting' }));
    fireEvent.change(screen.getByLabelText('Name *'), { target: { value: 'Web' } });
    fireEvent.change(screen.getByLabelText('Output Folder'), { target: { value: '' } });

    let overviews = 0;
    failWith = ({ cmd }) =>
      cmd === 'get_settings_overview' && ++overviews === 1
        ? 'Failed to get settings overview: disk I/O error'
        : undefined;
    fireEvent.click(screen.getByRole('button', { name: 'Save Setting' }));
    await waitFor(() => expect(toastTexts().join()).toContain('Failed to save setting'));
    expect(toastTexts().join()).toContain('Failed to get settings overview: disk I/O error');
    expect(screen.getByText('Edit: Web')).toBeInTheDocument();

    fireEvent.click(screen.getByRole('button', { name: 'Save Setting' }));
    await waitFor(() => expect(toastTexts().join()).toContain('Setting updated successfully'));
    const [first, second] = saves();
    expect(first.id).toBeUndefined();
    expect(second.id).toEqual(expect.any(Number));
    expect(second.id).not.toBe(1);
    const names = (backend.handle('get_settings_overview', {}) as Array<{ name: string }>).map(
      (row) => row.name,
    );
    expect(names.sort()).toEqual(['Default', 'Web']);
  });

  it('sends the 26 settings under their stored keys with the generated description', async () => {
    renderPage();
    await screen.findByText('Edit: Default');
    fireEvent.click(screen.getByRole('button', { name: 'New Setting' }));
    fireEvent.change(screen.getByLabelText('Name *'), { target: { value: '  Spaced  ' } });
    fireEvent.change(screen.getByLabelText('Description'), { target: { value: '   ' } });
    fireEvent.change(screen.getByLabelText('Output Folder'), {
      target: { value: '/home/user/Pictures' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Save Setting' }));
    await waitFor(() => expect(toastTexts().join()).toContain('Setting created successfully'));
    expect(calls.find((call) => call.cmd === 'check_dir_exists')?.args).toEqual({
      path: '/home/user/Pictures',
    });
    expect(saves()[0]).toEqual({
      name: '  Spaced  ',
      description: 'Basic image processing',
      resize_enabled: false,
      resize_preset: 'custom',
      resize_width: 1920,
      resize_height: 1080,
      resize_mode: 'fit',
      resize_filter: 'Lanczos',
      dpi: 72,
      watermark_enabled: false,
      watermark_type: 'text',
      watermark_text: '',
      watermark_font_family: 'Arial',
      watermark_font_size: 24,
      watermark_color: '#FFFFFF',
      watermark_position: 'bottom-right',
      watermark_opacity: 1,
      watermark_rotation: 0,
      watermark_image_path: '',
      output_format: 'jpg',
      output_quality: 85,
      output_folder: '/home/user/Pictures',
      remove_exif: false,
      rename_enabled: false,
      rename_pattern: '{original_name}',
      overwrite_existing: false,
      open_output_folder_after_process: true,
      clear_list_after_process: false,
    });
  });
});

describe('loading by the query', () => {
  it.each([
    ['/settings?id=abc', 'Select a setting to edit'],
    ['/settings?id=999', 'Select a setting to edit'],
    ['/settings?id=', 'Edit: Default'],
    ['/settings?id=1x', 'Edit: Default'],
  ])('%s shows "%s" without a notification', async (path, modeLine) => {
    renderPage(path);
    await screen.findByText('Default');
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    await waitFor(() => expect(screen.getByTestId('editor-mode')).toHaveTextContent(modeLine));
    expect(toastTexts()).toEqual([]);
  });

  it('a failed list load says so and leaves no spinner', async () => {
    failWith = ({ cmd }) =>
      cmd === 'get_settings_overview' ? 'Failed to get settings overview: locked' : undefined;
    renderPage();
    await waitFor(() => expect(toastTexts()).toEqual(['Failed to load settingsUnknown error']));
    expect(screen.queryByText('Loading settings...')).toBeNull();
    expect(screen.getByText('No settings')).toBeInTheDocument();
  });
});
