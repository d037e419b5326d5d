import type { ReactNode } from 'react';
import { Label } from '../components/ui/Label';
import { mergeClassNames } from '../components/ui/mergeClassNames';

const TINTS = {
  orange: 'border-orange-200 bg-orange-50/40',
  blue: 'border-blue-200 bg-blue-50/40',
  green: 'border-green-200 bg-green-50/40',
  purple: 'border-purple-200 bg-purple-50/40',
};

/** One card of the settings form, tinted by its section. */
export function FormCard({ tint, children }: { tint: keyof typeof TINTS; children: ReactNode }) {
  return (
    <section className={mergeClassNames('space-y-4 rounded-lg border p-5', TINTS[tint])}>
      {children}
    </section>
  );
}

/** The indented body below a card's heading checkbox. */
export function CardBody({ children }: { children: ReactNode }) {
  return <div className="space-y-4 pl-6">{children}</div>;
}

/** A label over its control; `htmlFor` ties them for pointer and screen reader. */
export function Field({
  label,
  htmlFor,
  children,
  className,
}: {
  label: string;
  htmlFor?: string;
  children: ReactNode;
  className?: string;
}) {
  return (
    <div className={mergeClassNames('space-y-2', className)}>
      <Label htmlFor={htmlFor}>{label}</Label>
      {children}
    </div>
  );
}
