import { Maximize, Minus, Square, X } from 'lucide-react';
import type { ReactNode } from 'react';
import { DRAG_REGION_ATTRIBUTE, DRAG_REGION_CLASS, NO_DRAG_CLASS } from '../native/dragRegion';
import { mergeClassNames } from '../components/ui/mergeClassNames';
import { useTitleBarDrag } from './useTitleBarDrag';

type TitleBarProps = {
  maximized: boolean;
  onMinimize: () => void;
  onToggleMaximize: () => void;
  onClose: () => void;
};

function WindowButton({
  label,
  onClick,
  className,
  children,
}: {
  label: string;
  onClick: () => void;
  className?: string;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      aria-label={label}
      onClick={onClick}
      className={mergeClassNames(
        'flex h-8 w-8 items-center justify-center rounded text-gray-500 hover:bg-gray-100',
        className,
      )}
    >
      {children}
    </button>
  );
}

export function TitleBar({ maximized, onMinimize, onToggleMaximize, onClose }: TitleBarProps) {
  const onMouseDown = useTitleBarDrag();
  return (
    <div
      {...{ [DRAG_REGION_ATTRIBUTE]: '' }}
      data-testid="title-bar"
      onMouseDown={onMouseDown}
      className={`${DRAG_REGION_CLASS} flex h-10 shrink-0 select-none items-center justify-between border-b border-apple-border bg-white px-4`}
    >
      <span className="text-sm font-semibold text-apple-secondary">Vexlo</span>
      <div className={`${NO_DRAG_CLASS} flex items-center gap-2`}>
        <WindowButton label="Minimize" onClick={onMinimize}>
          <Minus size={16} />
        </WindowButton>
        <WindowButton label={maximized ? 'Restore' : 'Maximize'} onClick={onToggleMaximize}>
          {maximized ? (
            <Maximize size={16} data-icon="restore" />
          ) : (
            <Square size={16} data-icon="maximize" />
          )}
        </WindowButton>
        <WindowButton label="Close" onClick={onClose} className="group hover:bg-red-500">
          <X size={16} className="group-hover:text-white" />
        </WindowButton>
      </div>
    </div>
  );
}
