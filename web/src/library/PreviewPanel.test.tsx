import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LanguageProvider } from '../i18n/LanguageProvider';
import type { ImageItem } from './imageItem';
import { callsOf, resetMockNative } from '../testing/mockBridge';
import { builtInPageSettings, type PageSettings } from './pageSettings';
import { PreviewPanel } from './PreviewPanel';

vi.mock('../native/bridge', () => import('../testing/mockBridge'));

const item = (name: string): ImageItem => ({
  id: 1,
  filename: name,
  filepath: `/p/${name}`,
  width: 40,
  height: 30,
  size: 1000,
  format: 'jpeg',
  fileCreatedAt: '',
  thumbnailName: 't',
  processingStatus: 'pending',
});
const list = [item('a.jpg'), item('b.jpg'), item('c.jpg')];

/** Native answers that wait until the test releases them, one per call. */
let pending: Array<{
  path: string;
  resolve: (url: string) => void;
  reject: (error: string) => void;
}> = [];

function show(
  previewImage: ImageItem | null,
  settings: PageSettings = builtInPageSettings,
  onSelectionChange = vi.fn(),
) {
  const ui = (image: ImageItem | null, current: PageSettings) => (
    <LanguageProvider>
      <PreviewPanel
        selectedImages={list}
        previewImage={image}
        settings={current}
        onSelectionChange={onSelectionChange}
      />
    </LanguageProvider>
  );
  const view = render(ui(previewImage, settings));
  return {
    rerender: (image: ImageItem | null, current = settings) => view.rerender(ui(image, current)),
    onSelectionChange,
  };
}

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const picture = () => screen.queryByTestId('preview-picture')?.getAttribute('src') ?? null;

beforeEach(() => {
  vi.useFakeTimers();
  pending = [];
  resetMockNative(
    (_cmd, args) =>
      new Promise((resolve, reject) =>
        pending.push({
          path: String(args.filePath),
          resolve: resolve as (url: string) => void,
          reject,
        }),
      ),
  );
});
afterEach(() => vi.useRealTimers());

describe('the preview panel', () => {
  it('renders once, 500 ms after the last change, with the preview settings', async () => {
    const panel = show(list[0]);
    await advance(300);
    panel.rerender(list[1]);
    await advance(499);
    expect(callsOf('generate_preview_image')).toHaveLength(0);
    await advance(1);
    const calls = callsOf('generate_preview_image');
    expect(calls.map((call) => call.args.filePath)).toEqual(['/p/b.jpg']);
    expect(calls[0].args.settings).toMatchObject({
      output_format: 'jpg',
      rename_pattern: '',
      watermark_opacity: 0.01,
    });
    // The busy overlay, and the info box waiting for the figures.
    expect(screen.getAllByText('Processing...')).toHaveLength(2);

    act(() => pending[0].resolve('data:image/jpeg;base64,Qg=='));
    await advance(0);
    expect(picture()).toBe('data:image/jpeg;base64,Qg==');
    expect(screen.getByTestId('preview-picture')).toHaveStyle({ opacity: '0' });
    fireEvent.load(screen.getByTestId('preview-picture'));
    await advance(50);
    expect(screen.getByTestId('preview-picture')).toHaveStyle({ opacity: '1' });
  });

  it('never shows the answer of a rendering that a change made stale', async () => {
    const panel = show(list[0]);
    await advance(500);
    panel.rerender(list[0], { ...builtInPageSettings });
    act(() => pending[0].resolve('data:image/jpeg;base64,T0xE'));
    await advance(100);
    expect(picture()).toBeNull();
    await advance(400);
    expect(pending).toHaveLength(2);
    act(() => pending[1].resolve('data:image/jpeg;base64,TkVX'));
    await advance(0);
    expect(picture()).toBe('data:image/jpeg;base64,TkVX');
  });

  it('shows a still placeholder and hands out no file address when rendering fails', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    show(list[2]);
    await advance(500);
    act(() => pending[0].reject('Failed to open image: broken'));
    await advance(0);
    expect(screen.getByTestId('preview-failed')).toBeInTheDocument();
    expect(screen.queryByRole('img')).toBeNull();
    expect(screen.queryByText('Processing...')).toBeNull();
    expect(console.error).toHaveBeenCalledWith(
      'Failed to generate preview for image:',
      '/p/c.jpg',
      'Failed to open image: broken',
    );
  });

  it('steps through the page from the edges, wrapping at both ends', async () => {
    const panel = show(list[0]);
    const zone = (side: string) => screen.getByTestId(`preview-zone-${side}`);
    const box = screen.getByTestId('preview-panel');
    box.getBoundingClientRect = () => ({ left: 0, top: 0, width: 600, height: 400 }) as DOMRect;
    fireEvent.mouseMove(box, { clientX: 50 });
    expect(zone('left')).toHaveAttribute('data-active', 'true');
    fireEvent.click(zone('left'));
    expect(
      panel.onSelectionChange.mock.lastCall![0].map((entry: ImageItem) => entry.selected),
    ).toEqual([false, false, true]);
    fireEvent.mouseMove(box, { clientX: 300 });
    fireEvent.click(zone('right'));
    expect(panel.onSelectionChange).toHaveBeenCalledTimes(1);
    panel.rerender(list[2]);
    fireEvent.mouseMove(box, { clientX: 560 });
    fireEvent.click(zone('right'));
    expect(
      panel.onSelectionChange.mock.lastCall![0].map((entry: ImageItem) => entry.selected),
    ).toEqual([true, false, false]);
  });
});
