import {
  Popover as HeadlessPopover,
  PopoverButton as HeadlessPopoverButton,
  PopoverPanel as HeadlessPopoverPanel,
} from '@headlessui/react';
import { Fragment, type ReactNode } from 'react';
import { mergeClassNames } from './mergeClassNames';

type PopoverProps = {
  children: ReactNode | ((bag: { open: boolean; close: () => void }) => ReactNode);
  className?: string;
};

export function Popover({ children, className }: PopoverProps) {
  return (
    <HeadlessPopover className={mergeClassNames('relative', className)}>
      {({ open, close }) => (
        <>{typeof children === 'function' ? children({ open, close: () => close() }) : children}</>
      )}
    </HeadlessPopover>
  );
}

type PopoverButtonProps = { asChild?: boolean; children: ReactNode; className?: string };

export function PopoverButton({ asChild, children, className }: PopoverButtonProps) {
  if (asChild) return <HeadlessPopoverButton as={Fragment}>{children}</HeadlessPopoverButton>;
  return <HeadlessPopoverButton className={className}>{children}</HeadlessPopoverButton>;
}

type Side = 'top' | 'right' | 'bottom' | 'left';
type Align = 'start' | 'center' | 'end';

type PopoverPanelProps = {
  children: ReactNode;
  className?: string;
  side?: Side;
  align?: Align;
  sideOffset?: number;
};

function placement(side: Side, align: Align, sideOffset: number) {
  if (side === 'right') return { className: 'left-full top-0', style: { marginLeft: sideOffset } };
  if (side === 'bottom') {
    const across = {
      center: 'left-1/2 -translate-x-1/2',
      start: 'left-0',
      end: 'right-0 left-auto',
    }[align];
    return { className: `top-full ${across}`, style: { marginTop: sideOffset } };
  }
  return { className: '', style: {} };
}

export function PopoverPanel({
  children,
  className,
  side = 'bottom',
  align = 'center',
  sideOffset = 4,
}: PopoverPanelProps) {
  const place = placement(side, align, sideOffset);
  return (
    <HeadlessPopoverPanel
      transition
      style={place.style}
      className={mergeClassNames(
        'absolute z-50 rounded-lg border border-gray-200 bg-white p-2 shadow-lg',
        'transition data-[closed]:translate-y-1 data-[closed]:opacity-0 data-[enter]:duration-200 data-[enter]:ease-out data-[leave]:duration-150 data-[leave]:ease-in',
        place.className,
        className,
      )}
    >
      {children}
    </HeadlessPopoverPanel>
  );
}
