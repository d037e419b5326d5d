import { type ButtonHTMLAttributes, forwardRef } from 'react';
import { mergeClassNames } from './mergeClassNames';

const BASE =
  'inline-flex items-center justify-center rounded-md text-sm font-medium transition-colors focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-apple-blue disabled:opacity-50 disabled:pointer-events-none';

const VARIANTS: Record<string, string> = {
  default: 'bg-apple-blue text-white hover:bg-blue-600',
  destructive: 'bg-red-500 text-white hover:bg-red-600',
  outline: 'border border-apple-border bg-transparent hover:bg-apple-gray',
  secondary: 'bg-apple-gray text-apple-text hover:bg-gray-200',
  ghost: 'hover:bg-apple-gray',
  link: 'underline-offset-4 hover:underline text-apple-blue',
};

const SIZES: Record<string, string> = {
  default: 'h-10 py-2 px-4',
  sm: 'h-9 px-3 rounded-md',
  lg: 'h-11 px-8 rounded-md',
  icon: 'h-10 w-10',
};

export type ButtonProps = ButtonHTMLAttributes<HTMLButtonElement> & {
  variant?: 'default' | 'destructive' | 'outline' | 'secondary' | 'ghost' | 'link';
  size?: 'default' | 'sm' | 'lg' | 'icon';
  asChild?: boolean;
};

export const Button = forwardRef<HTMLButtonElement, ButtonProps>(
  // asChild is accepted for callers' convenience and has no effect.
  // eslint-disable-next-line @typescript-eslint/no-unused-vars
  ({ variant = 'default', size = 'default', className, asChild, ...rest }, ref) => (
    <button
      ref={ref}
      className={mergeClassNames(BASE, VARIANTS[variant], SIZES[size], className)}
      {...rest}
    />
  ),
);
Button.displayName = 'Button';
