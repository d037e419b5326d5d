import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { Dialog, DialogContent, DialogHeader, DialogTitle } from './Dialog';
import { clampIntoWindow } from './useDialogDrag';

function Opener({ onOpenChange }: { onOpenChange?: (open: boolean) => void }) {
  const [open, setOpen] = useState(false);
  const change = (next: boolean) => {
    onOpenChange?.(next);
    setOpen(next);
  };
  return (
    <>
      <button onClick={() => setOpen(true)}>Open</button>
      <Dialog open={open} onOpenChange={change}>
        <DialogContent>
          <DialogHeader>
            <DialogTitle>Title</DialogTitle>
          </DialogHeader>
          <p>Body</p>
        </DialogContent>
      </Dialog>
    </>
  );
}

describe('Dialog', () => {
  it('is an accessible modal that takes focus and gives it back', () => {
    render(<Opener />);
    const opener = screen.getByRole('button', { name: 'Open' });
    opener.focus();
    fireEvent.click(opener);
    const dialog = screen.getByRole('dialog', { name: 'Title' });
    expect(dialog).toHaveAttribute('aria-modal', 'true');
    expect(dialog.contains(document.activeElement)).toBe(true);
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it('Escape asks to close an open dialog and is ignored by a closed one', () => {
    const onOpenChange = vi.fn();
    const { rerender } = render(
      <Dialog open onOpenChange={onOpenChange}>
        <DialogContent>Body</DialogContent>
      </Dialog>,
    );
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onOpenChange).toHaveBeenCalledWith(false);
    rerender(
      <Dialog open={false} onOpenChange={onOpenChange}>
        <DialogContent>Body</DialogContent>
      </Dialog>,
    );
    onOpenChange.mockClear();
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onOpenChange).not.toHaveBeenCalled();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('the close button uses onClose when given, else closes the dialog', () => {
    const onOpenChange = vi.fn();
    const onClose = vi.fn();
    const { rerender } = render(
      <Dialog open onOpenChange={onOpenChange}>
        <DialogContent onClose={onClose}>Body</DialogContent>
      </Dialog>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onOpenChange).not.toHaveBeenCalled();
    rerender(
      <Dialog open onOpenChange={onOpenChange}>
        <DialogContent>Body</DialogContent>
      </Dialog>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(onOpenChange).toHaveBeenCalledWith(false);
  });

  it('a click beside the box lands on the content layer and keeps the dialog open', () => {
    const onOpenChange = vi.fn();
    render(
      <Dialog open onOpenChange={onOpenChange}>
        <DialogContent>Body</DialogContent>
      </Dialog>,
    );
    const layer = screen.getByRole('dialog').parentElement!;
    fireEvent.click(layer);
    expect(onOpenChange).not.toHaveBeenCalled();
  });

  it('marks the box as draggable or not', () => {
    render(
      <Dialog open onOpenChange={vi.fn()}>
        <DialogContent draggable>Body</DialogContent>
      </Dialog>,
    );
    const box = screen.getByRole('dialog');
    expect(box).toHaveAttribute('data-draggable', 'true');
    expect(box.className).toContain('dialog-draggable');
    expect(box.querySelector('[data-draggable-header]')).not.toBeNull();
  });
});

describe('clampIntoWindow', () => {
  it.each([
    [{ x: -50, y: 20 }, 200, 100, { x: 0, y: 20 }],
    [{ x: 900, y: 700 }, 200, 100, { x: 1024 - 200, y: 768 - 100 }],
    [{ x: 30, y: 40 }, 200, 100, { x: 30, y: 40 }],
    [{ x: 30, y: 40 }, 2000, 1000, { x: 0, y: 0 }],
  ])('%j with a %ix%i box', (position, width, height, expected) => {
    expect(clampIntoWindow(position, width, height)).toEqual(expected);
  });
});
