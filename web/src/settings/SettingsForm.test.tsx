import { configure, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { LanguageProvider } from '../i18n/LanguageProvider';
import { invoke } from '../native/bridge';
import { type PresetFields, presetFields } from '../presets/storedPreset';
import { FALLBACK_FONTS } from './formValues';
import { NEW_PRESET } from './presetSettings';
import { SettingsForm } from './SettingsForm';
import { useSystemFonts } from './useSystemFonts';

// The whole form renders in jsdom on every change; a busy machine needs room.
configure({ asyncUtilTimeout: 10_000 });
vi.setConfig({ testTimeout: 30_000 });

vi.mock('../native/bridge', () => ({ invoke: vi.fn() }));

type Record = PresetFields & { language: string };
const START: Record = { ...presetFields(NEW_PRESET), language: 'en' };

let reported: Record[];

/** The form's owner: keeps the record and hands it back, as the editor does. */
function Owner({ initial = START }: { initial?: Record }) {
  const [settings, setSettings] = useState(initial);
  return (
    <LanguageProvider>
      <SettingsForm
        settings={settings}
        onSettingsChange={(next) => {
          reported.push(next);
          setSettings(next);
        }}
        onSelectOutputFolder={() => {}}
      />
    </LanguageProvider>
  );
}

beforeEach(() => {
  reported = [];
  vi.mocked(invoke).mockImplementation(async (cmd: string) => {
    if (cmd === 'get_system_fonts') return ['Verdana', 'arial', 'Zapf', 'Courier'] as never;
    if (cmd === 'open_file_dialog') return ['/pics/mark.png', '/pics/other.png'] as never;
    throw `Command ${cmd} not found`;
  });
});

describe('settings form', () => {
  it('reports each change as one whole record with only that field new', async () => {
    render(<Owner />);
    fireEvent.change(screen.getByLabelText('Width (px)'), { target: { value: '12.7' } });
    fireEvent.change(screen.getByLabelText('Font Size'), { target: { value: '0' } });
    fireEvent.click(screen.getByLabelText('Remove EXIF Data'));
    fireEvent.click(screen.getByRole('button', { name: /^Fill/ }));
    expect(reported).toEqual([
      { ...START, resizeWidth: 12 },
      { ...START, resizeWidth: 12, watermarkFontSize: 24 },
      { ...START, resizeWidth: 12, watermarkFontSize: 24, removeExif: true },
      { ...START, resizeWidth: 12, watermarkFontSize: 24, removeExif: true, resizeMode: 'fill' },
    ]);
    await waitFor(() => expect(invoke).toHaveBeenCalledWith('get_system_fonts'));
  });

  it('shows the field group of the watermark type and takes the first picked image', async () => {
    render(<Owner initial={{ ...START, watermarkType: 'image' }} />);
    expect(screen.queryByLabelText('Watermark Text')).toBeNull();
    fireEvent.click(
      screen.getByLabelText('Watermark Image Path').parentElement!.querySelector('button')!,
    );
    await waitFor(() => expect(reported.at(-1)?.watermarkImagePath).toBe('/pics/mark.png'));
    fireEvent.click(screen.getByRole('button', { name: /^Text watermark/ }));
    expect(screen.getByLabelText('Watermark Text')).toBeInTheDocument();
    expect(screen.queryByLabelText('Watermark Image Path')).toBeNull();
  });

  it('marks an invalid pattern while renaming is on, without blocking the edit', () => {
    render(<Owner initial={{ ...START, renameEnabled: true, renamePattern: '' }} />);
    fireEvent.click(screen.getByRole('button', { name: '{year}' }));
    expect(screen.getByRole('alert')).toHaveTextContent(
      'Pattern must contain at least one variable',
    );
    fireEvent.click(screen.getByRole('button', { name: '{original_name}' }));
    fireEvent.click(screen.getByRole('button', { name: '{original_name}' }));
    expect(reported.at(-1)?.renamePattern).toBe('{year}{original_name}{original_name}');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('keeps the index dialog numbers across openings and appends the token on Insert', () => {
    render(<Owner initial={{ ...START, renamePattern: 'trip_' }} />);
    fireEvent.click(screen.getByRole('button', { name: '{index}' }));
    expect(screen.getByTestId('index-token')).toHaveTextContent('{#:1}');
    fireEvent.change(screen.getByLabelText('Padding digits'), { target: { value: '25' } });
    fireEvent.change(screen.getByLabelText('Start number'), { target: { value: '0' } });
    expect(screen.getByTestId('index-token')).toHaveTextContent('{##########:0}');
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(reported).toEqual([]);

    fireEvent.click(screen.getByRole('button', { name: '{index}' }));
    expect(screen.getByLabelText('Padding digits')).toHaveValue(10);
    fireEvent.change(screen.getByLabelText('Padding digits'), { target: { value: '3' } });
    fireEvent.click(screen.getByRole('button', { name: 'Insert' }));
    expect(reported).toEqual([{ ...START, renamePattern: 'trip_{###:0}' }]);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('hides the quality control for a format without a rule and keeps the quality', () => {
    render(<Owner initial={{ ...START, outputFormat: 'gif', outputQuality: 33 }} />);
    expect(screen.queryByText(/Quality \(|Compression Level/)).toBeNull();
    expect(reported).toEqual([]);
  });
});

describe('system fonts', () => {
  function Fonts() {
    const { fonts, loading } = useSystemFonts();
    return <div data-testid="fonts">{loading ? 'loading' : fonts.join('|')}</div>;
  }

  it('sorts the names the library gives', async () => {
    render(<Fonts />);
    await waitFor(() =>
      expect(screen.getByTestId('fonts')).toHaveTextContent('arial|Courier|Verdana|Zapf'),
    );
  });

  it('falls back to five fixed names in their order when the query fails', async () => {
    vi.mocked(invoke).mockRejectedValue('Failed to query fonts: none');
    vi.spyOn(console, 'error').mockImplementation(() => {});
    render(<Fonts />);
    await waitFor(() =>
      expect(screen.getByTestId('fonts')).toHaveTextContent(FALLBACK_FONTS.join('|')),
    );
    expect(FALLBACK_FONTS).toEqual([
      'Arial',
      'Times New Roman',
      'Courier New',
      'Helvetica',
      'Verdana',
    ]);
  });
});
