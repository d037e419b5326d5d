import { X } from 'lucide-react';
import {
  forwardRef,
  type HTMLAttributes,
  type ReactNode,
  useEffect,
  useId,
  useImperativeHandle,
  useRef,
  useState,
} from 'react';
import { createPortal } from 'react-dom';
import { DialogContext, useDialogContext } from './dialogContext';
import { joinClassNames } from './mergeClassNames';
import { type Point, useDialogDrag } from './useDialogDrag';

type DialogProps = { open: boolean; onOpenChange: (open: boolean) => void; children: ReactNode };

export function Dialog({ open, onOpenChange, children }: DialogProps) {
  const titleId = useId();

  useEffect(() => {
    if (!open) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') onOpenChange(false);
    };
    document.addEventListener('keydown', onKeyDown);
    return () => document.removeEventListener('keydown', onKeyDown);
  }, [open, onOpenChange]);

  if (!open) return null;
  // Outside the page's own boxes: a parent's spacing rules (a margin on every
  // child but the last) once cut the overlay short of the window's bottom.
  return createPortal(
    <DialogContext.Provider value={{ onOpenChange, titleId }}>
      <DialogOverlay onClick={() => onOpenChange(false)} />
      {children}
    </DialogContext.Provider>,
    document.body,
  );
}

export const DialogOverlay = forwardRef<HTMLDivElement, HTMLAttributes<HTMLDivElement>>(
  ({ className, ...rest }, ref) => (
    <div
      ref={ref}
      data-testid="dialog-overlay"
      className={joinClassNames('fixed inset-0 z-40', className)}
      style={{ backgroundColor: 'rgba(0, 0, 0, 0.5)' }}
      {...rest}
    />
  ),
);
DialogOverlay.displayName = 'DialogOverlay';

type DialogContentProps = HTMLAttributes<HTMLDivElement> & {
  showCloseButton?: boolean;
  onClose?: () => void;
  show?: boolean;
  draggable?: boolean;
  initialPosition?: Point;
};

const LEAVE_MS = 200;

export const DialogContent = forwardRef<HTMLDivElement, DialogContentProps>(
  (
    {
      className,
      children,
      showCloseButton = true,
      onClose,
      show = true,
      draggable = false,
      initialPosition,
      ...rest
    },
    ref,
  ) => {
    const dialog = useDialogContext();
    const layerRef = useRef<HTMLDivElement>(null);
    const boxRef = useRef<HTMLDivElement>(null);
    useImperativeHandle(ref, () => layerRef.current as HTMLDivElement);
    const { position, setPosition, dragging, onMouseDown } = useDialogDrag(boxRef, draggable);
    const [rendered, setRendered] = useState(show);
    const [leaving, setLeaving] = useState(false);

    useEffect(() => {
      if (show) {
        setRendered(true);
        setLeaving(false);
        setPosition(initialPosition ?? null);
        return;
      }
      setLeaving(true);
      const timer = setTimeout(() => setRendered(false), LEAVE_MS);
      return () => clearTimeout(timer);
      // The position resets when the box shows again or its start point moves.
      // eslint-disable-next-line react-hooks/exhaustive-deps
    }, [show, initialPosition?.x, initialPosition?.y]);

    // Focus moves into the dialog when it opens and back where it was when it closes.
    useEffect(() => {
      const previous = document.activeElement as HTMLElement | null;
      boxRef.current?.focus();
      return () => {
        if (previous?.isConnected) previous.focus();
      };
    }, []);

    const close = () => (onClose ? onClose() : dialog?.onOpenChange(false));

    const placed = position
      ? {
          position: 'absolute' as const,
          left: position.x,
          top: position.y,
          transform: 'none',
          margin: 0,
          transition: dragging ? 'none' : 'all 0.2s ease-out',
        }
      : undefined;

    return (
      <div
        ref={layerRef}
        className={joinClassNames(
          'fixed inset-0 z-50 p-4 sm:p-0',
          !position && 'flex items-center justify-center',
        )}
      >
        {rendered ? (
          <div
            ref={boxRef}
            role="dialog"
            aria-modal="true"
            aria-labelledby={dialog?.titleId}
            tabIndex={-1}
            data-draggable={String(draggable)}
            onMouseDown={onMouseDown}
            style={placed}
            className={joinClassNames(
              'relative w-full max-w-lg rounded-lg bg-white shadow-xl outline-none',
              draggable && 'dialog-draggable',
              leaving && 'opacity-0 scale-95 transition-all duration-200 ease-in',
              className,
            )}
            {...rest}
          >
            {draggable && !position ? (
              <div
                data-draggable-header=""
                className="absolute inset-x-0 top-0 h-12"
                style={{ cursor: dragging ? 'grabbing' : 'grab' }}
              />
            ) : null}
            {showCloseButton ? (
              <button
                type="button"
                onClick={close}
                onMouseDown={(event) => event.stopPropagation()}
                className="absolute right-4 top-4 z-10 rounded-full p-2 text-gray-500 hover:bg-gray-100 hover:text-gray-700 focus:outline-none focus-visible:ring-2 focus-visible:ring-indigo-500"
              >
                <X className="h-4 w-4" />
                <span className="sr-only">Close</span>
              </button>
            ) : null}
            <div className="px-6 pt-4 pb-6">{children}</div>
          </div>
        ) : null}
      </div>
    );
  },
);
DialogContent.displayName = 'DialogContent';

export function DialogHeader({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return (
    <div
      data-dialog-header=""
      className={joinClassNames('mb-6 flex flex-col gap-1.5 text-center sm:text-left', className)}
      {...rest}
    />
  );
}
DialogHeader.displayName = 'DialogHeader';

export function DialogFooter({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={joinClassNames('flex justify-end gap-3', className)} {...rest} />;
}
DialogFooter.displayName = 'DialogFooter';

export const DialogTitle = forwardRef<HTMLHeadingElement, HTMLAttributes<HTMLHeadingElement>>(
  ({ className, ...rest }, ref) => {
    const dialog = useDialogContext();
    return (
      <h3
        ref={ref}
        id={dialog?.titleId}
        className={joinClassNames(
          'mt-2 text-lg font-semibold leading-none tracking-tight',
          className,
        )}
        {...rest}
      />
    );
  },
);
DialogTitle.displayName = 'DialogTitle';

export const DialogDescription = forwardRef<
  HTMLParagraphElement,
  HTMLAttributes<HTMLParagraphElement>
>(({ className, ...rest }, ref) => (
  <p ref={ref} className={joinClassNames('mt-2 text-sm text-gray-500', className)} {...rest} />
));
DialogDescription.displayName = 'DialogDescription';
