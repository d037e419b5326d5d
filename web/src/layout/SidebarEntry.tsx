import type { LucideIcon } from 'lucide-react';
import { forwardRef, type MouseEvent, type ButtonHTMLAttributes } from 'react';
import { mergeClassNames } from '../components/ui/mergeClassNames';
import { Tooltip } from '../components/ui/Tooltip';

type SidebarEntryProps = ButtonHTMLAttributes<HTMLButtonElement> & {
  icon: LucideIcon;
  label: string;
  tooltip: string;
  /** Keeps the tooltip hidden, as while the entry's own menu is open. */
  tooltipHidden?: boolean;
  active?: boolean;
  /** Runs after the press has been kept from travelling further up the page. */
  onPress?: () => void;
};

export const SidebarEntry = forwardRef<HTMLButtonElement, SidebarEntryProps>(
  (
    {
      icon: Icon,
      label,
      tooltip,
      tooltipHidden = false,
      active = false,
      onPress,
      onClick,
      className,
      ...rest
    },
    ref,
  ) => (
    <Tooltip text={tooltip} side="right" disabled={tooltipHidden}>
      <button
        ref={ref}
        type="button"
        aria-label={tooltip}
        aria-current={active ? 'page' : undefined}
        data-active={active}
        onClick={(event: MouseEvent<HTMLButtonElement>) => {
          if (onPress) {
            event.preventDefault();
            event.stopPropagation();
            onPress();
          }
          onClick?.(event);
        }}
        className={mergeClassNames(
          'flex h-12 w-12 flex-col items-center justify-center gap-0.5 rounded-lg border transition-colors',
          active
            ? 'border-apple-blue bg-blue-50 text-apple-blue'
            : 'border-transparent text-apple-secondary hover:bg-apple-gray',
          className,
        )}
        {...rest}
      >
        <Icon size={20} />
        {/* Kana set proportionally: a five-kana label fits the 48-px entry on one line. */}
        <span className="text-[10px] leading-none whitespace-nowrap [font-feature-settings:'palt']">
          {label}
        </span>
      </button>
    </Tooltip>
  ),
);
SidebarEntry.displayName = 'SidebarEntry';
