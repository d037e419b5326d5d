import type { ReactNode } from 'react';
import { Button } from './Button';
import { mergeClassNames } from './mergeClassNames';
import { Tooltip } from './Tooltip';

/** A small outlined icon button of a page's toolbar, named and explained by `title`. */
export function ToolButton({
  title,
  className,
  ...rest
}: {
  title: string;
  className?: string;
  onClick?: () => void;
  disabled?: boolean;
  children: ReactNode;
}) {
  return (
    <Tooltip text={title}>
      <Button
        variant="outline"
        size="icon"
        aria-label={title}
        className={mergeClassNames('h-8 w-8', className)}
        {...rest}
      />
    </Tooltip>
  );
}
