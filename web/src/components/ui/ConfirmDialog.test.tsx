import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ConfirmDialog } from './ConfirmDialog';

function renderQuestion(look: { confirmVariant?: 'outline'; confirmClassName?: string } = {}) {
  const onCancel = vi.fn();
  const onConfirm = vi.fn();
  render(
    <ConfirmDialog
      open
      title="Remove all?"
      description="This cannot be undone."
      cancelLabel="Keep"
      confirmLabel="Remove"
      {...look}
      onCancel={onCancel}
      onConfirm={onConfirm}
    />,
  );
  return { onCancel, onConfirm };
}

describe('ConfirmDialog', () => {
  it.each<[string, () => void]>([
    ['the cancel button', () => fireEvent.click(screen.getByRole('button', { name: 'Keep' }))],
    ['Escape', () => fireEvent.keyDown(document, { key: 'Escape' })],
    ['the close button', () => fireEvent.click(screen.getByRole('button', { name: 'Close' }))],
    ['the overlay', () => fireEvent.click(document.querySelector('.z-40')!)],
  ])('%s cancels without answering', (_, leave) => {
    const { onCancel, onConfirm } = renderQuestion();
    leave();
    expect(onCancel).toHaveBeenCalledTimes(1);
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it('answers only from the confirming button and shows the texts it is given', () => {
    const { onCancel, onConfirm } = renderQuestion();
    const dialog = screen.getByRole('dialog', { name: 'Remove all?' });
    expect(dialog).toHaveTextContent('This cannot be undone.');
    fireEvent.click(screen.getByRole('button', { name: 'Remove' }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(onCancel).not.toHaveBeenCalled();
  });

  it('confirms in filled red unless the page gives its own look', () => {
    renderQuestion();
    expect(screen.getByRole('button', { name: 'Remove' })).toHaveClass('bg-red-500', 'text-white');
  });

  it('takes the page look for its confirming button, the caller winning conflicts', () => {
    renderQuestion({ confirmVariant: 'outline', confirmClassName: 'border-red-500 bg-red-50' });
    const confirm = screen.getByRole('button', { name: 'Remove' });
    expect(confirm).toHaveClass('border', 'border-red-500', 'bg-red-50');
    expect(confirm).not.toHaveClass('border-apple-border', 'bg-transparent', 'bg-red-500');
  });
});
