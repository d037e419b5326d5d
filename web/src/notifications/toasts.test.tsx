import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ToastProvider } from './ToastProvider';
import { useToastContext } from './ToastContext';
import type { ToastApi } from './toastTypes';

let api: ToastApi;
function Grab() {
  api = useToastContext();
  return null;
}

const titles = () =>
  screen.queryAllByRole('status').map((card) => card.querySelector('.font-medium')?.textContent);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date('2026-01-01T00:00:00Z'));
  render(
    <ToastProvider>
      <Grab />
    </ToastProvider>,
  );
});
afterEach(() => vi.useRealTimers());

const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe('toasts', () => {
  it.each([
    ['showSuccess', 2000],
    ['showError', 3000],
    ['showWarning', 2000],
    ['showInfo', 2000],
  ] as const)('%s stays %i ms and is gone 300 ms after it fades', (show, duration) => {
    act(() => {
      api[show]('Done', '');
    });
    advance(duration - 1);
    expect(titles()).toEqual(['Done']);
    advance(1);
    expect(screen.getByRole('status').className).toContain('opacity-0');
    advance(299);
    expect(titles()).toEqual(['Done']);
    advance(1);
    expect(titles()).toEqual([]);
  });

  it('two toasts made in the same millisecond stack in order and close apart', () => {
    let first = '';
    let second = '';
    act(() => {
      first = api.showError('First', 'detail');
      second = api.showError('Second');
    });
    expect(first).not.toBe(second);
    expect(titles()).toEqual(['First', 'Second']);
    expect(screen.getAllByRole('status')[0].textContent).toContain('detail');
    fireEvent.click(screen.getAllByRole('button', { name: 'Close' })[0]);
    advance(300);
    expect(titles()).toEqual(['Second']);
  });

  it('a card turns visible 10 ms after mounting, and an empty message shows no second line', () => {
    act(() => {
      api.showInfo('Only a title', '');
    });
    const card = screen.getByRole('status');
    expect(card.className).toContain('opacity-0');
    expect(card.querySelector('.text-gray-600')).toBeNull();
    advance(10);
    expect(card.className).toContain('opacity-100');
  });

  it('the close button removes a card 300 ms later whatever its time left', () => {
    act(() => {
      api.showError('Closing');
    });
    advance(100);
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    advance(299);
    expect(titles()).toEqual(['Closing']);
    advance(1);
    expect(titles()).toEqual([]);
  });

  it('keeps the four functions the same across renders', () => {
    const before = api;
    act(() => {
      api.showSuccess('x');
    });
    expect(api.showSuccess).toBe(before.showSuccess);
    expect(api.showError).toBe(before.showError);
  });
});

it('useToastContext outside the provider throws', () => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  expect(() => render(<Grab />)).toThrow('useToastContext must be used within a ToastProvider');
});
