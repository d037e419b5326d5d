import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { LanguageProvider } from '../../i18n/LanguageProvider';
import type { ProgressRecord } from './progress';
import { ProgressDialog } from './ProgressDialog';

function show(progress: ProgressRecord | null, isProcessing: boolean) {
  const onCancel = vi.fn();
  render(
    <LanguageProvider>
      <ProgressDialog isOpen progress={progress} isProcessing={isProcessing} onCancel={onCancel} />
    </LanguageProvider>,
  );
  return onCancel;
}

const bar = () => screen.getByTestId('progress-bar').style.width;
const closeX = () => screen.queryByRole('button', { name: 'Close' });

describe('ProgressDialog', () => {
  it('before the first event: 0/0, an empty bar, no file line, the spinner and a red Cancel, no X', () => {
    const onCancel = show(null, true);
    expect(screen.getByRole('dialog', { name: 'Processing Progress' })).toBeInTheDocument();
    expect(screen.getByTestId('progress-count')).toHaveTextContent('0/0');
    expect(bar()).toBe('0%');
    expect(screen.queryByTestId('progress-current-file')).toBeNull();
    expect(screen.getByText('Please wait, processing images...')).toBeInTheDocument();
    expect(screen.getByTestId('progress-spinner')).toHaveClass('animate-spin');
    expect(screen.getByRole('button', { name: 'Cancel' })).toHaveClass('text-red-600');
    expect(closeX()).toBeNull();
    fireEvent.keyDown(document, { key: 'Escape' });
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(onCancel).toHaveBeenCalledTimes(2);
  });

  it('during a run: the count, the bar and the current file, no outcome lines', () => {
    show({ current: 3, total: 12, currentFile: 'c.jpg' }, true);
    expect(screen.getByTestId('progress-count')).toHaveTextContent('3/12');
    expect(bar()).toBe('25%');
    expect(screen.getByTestId('progress-current-file')).toHaveTextContent('Current file: c.jpg');
    expect(screen.queryByText(/^Success:/)).toBeNull();
  });

  it.each<[string, ProgressRecord, string[], string[]]>([
    [
      'all succeeded',
      { current: 10, total: 10, currentFile: 'Completed', successCount: 10, errorCount: 0 },
      ['Success: 10'],
      ['Failed: 0'],
    ],
    [
      'some failed',
      { current: 10, total: 10, currentFile: 'Completed', successCount: 9, errorCount: 1 },
      ['Success: 9', 'Failed: 1'],
      [],
    ],
    [
      'cancelled',
      { current: 4, total: 10, currentFile: 'Cancelled', successCount: 3, errorCount: 1 },
      ['Success: 3', 'Failed: 1', 'Current file: Cancelled'],
      [],
    ],
  ])(
    'after a run (%s): outcome lines, Close and the X, every close request reported',
    (_case, progress, shown, hidden) => {
      const onCancel = show(progress, false);
      for (const text of shown) expect(screen.getByText(text)).toBeInTheDocument();
      for (const text of hidden) expect(screen.queryByText(text)).toBeNull();
      expect(screen.getByText('Success: ' + progress.successCount)).toHaveClass('text-green-600');
      expect(screen.queryByText('Please wait, processing images...')).toBeNull();
      const buttons = screen.getAllByRole('button', { name: 'Close' });
      expect(buttons).toHaveLength(2);
      buttons.forEach((button) => fireEvent.click(button));
      fireEvent.keyDown(document, { key: 'Escape' });
      expect(onCancel).toHaveBeenCalledTimes(3);
    },
  );
});
