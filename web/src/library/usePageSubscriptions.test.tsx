import { act, render } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { deliver, mockNative, resetMockNative } from '../testing/mockBridge';
import { type PageEventHandlers, usePageSubscriptions } from './usePageSubscriptions';

vi.mock('../native/bridge', () => import('../testing/mockBridge'));

function Page({ page, handlers }: { page: number; handlers: PageEventHandlers }) {
  usePageSubscriptions(page, handlers);
  return null;
}

const flush = () => act(() => Promise.resolve());

describe('the page subscriptions', () => {
  it('are held while shown, renewed on a page change and read the latest handlers', async () => {
    resetMockNative(() => null, true);
    const first = vi.fn();
    const view = render(
      <Page page={1} handlers={{ 'batch-progress': first, 'file-uploaded': vi.fn() }} />,
    );
    await flush();
    expect(mockNative.subscriptions).toEqual(['+batch-progress', '+file-uploaded']);

    const second = vi.fn();
    view.rerender(
      <Page page={1} handlers={{ 'batch-progress': second, 'file-uploaded': vi.fn() }} />,
    );
    await flush();
    deliver('batch-progress', { current: 1, total: 2, current_file: 'a.jpg' });
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledWith({ current: 1, total: 2, current_file: 'a.jpg' });
    expect(mockNative.subscriptions).toHaveLength(2);

    view.rerender(
      <Page page={2} handlers={{ 'batch-progress': second, 'file-uploaded': vi.fn() }} />,
    );
    await flush();
    expect(mockNative.subscriptions.slice(2)).toEqual([
      '-batch-progress',
      '-file-uploaded',
      '+batch-progress',
      '+file-uploaded',
    ]);

    view.unmount();
    expect(mockNative.subscriptions.slice(6)).toEqual(['-batch-progress', '-file-uploaded']);
    deliver('batch-progress', {});
    expect(second).toHaveBeenCalledTimes(1);
  });

  it('ends a subscription that is answered after the page went away', async () => {
    resetMockNative(() => null, true);
    const view = render(<Page page={1} handlers={{ 'file-uploaded': vi.fn() }} />);
    view.unmount();
    await flush();
    expect(mockNative.subscriptions).toEqual(['+file-uploaded', '-file-uploaded']);
  });

  it('hands each event to one handler, also while an ended subscription awaits its answer', async () => {
    resetMockNative(() => null, true);
    const handler = vi.fn();
    const view = render(<Page page={1} handlers={{ 'file-uploaded': handler }} />);
    // Renewed before the first subscription was answered: an event that the
    // shell sends meanwhile reaches the bridge while both are registered.
    view.rerender(<Page page={2} handlers={{ 'file-uploaded': handler }} />);
    deliver('file-uploaded', { file_path: '/up/a.jpg' });
    expect(handler).toHaveBeenCalledTimes(1);

    // Gone from the page before its subscription was answered: no intake.
    view.unmount();
    deliver('file-uploaded', { file_path: '/up/b.jpg' });
    await flush();
    deliver('file-uploaded', { file_path: '/up/c.jpg' });
    expect(handler).toHaveBeenCalledTimes(1);
    expect(mockNative.listeners.get('file-uploaded')?.size ?? 0).toBe(0);
  });
});
