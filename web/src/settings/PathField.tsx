import type { ReactNode } from 'react';
import { Button } from '../components/ui/Button';
import { Input } from '../components/ui/Input';
import { Tooltip } from '../components/ui/Tooltip';

type PathFieldProps = {
  id: string;
  value: string;
  onChange: (value: string) => void;
  placeholder: string;
  /** The square picker button beside the field. */
  icon: ReactNode;
  onPick: () => void;
  pickTitle?: string;
};

/** A path typed by hand or chosen with the picker button beside it. */
export function PathField({
  id,
  value,
  onChange,
  placeholder,
  icon,
  onPick,
  pickTitle,
}: PathFieldProps) {
  const pick = (
    <Button
      type="button"
      variant="outline"
      size="icon"
      className="shrink-0"
      aria-label={pickTitle}
      onClick={onPick}
    >
      {icon}
    </Button>
  );
  return (
    <div className="flex gap-2">
      <Input
        id={id}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        placeholder={placeholder}
      />
      {pickTitle ? (
        <Tooltip text={pickTitle} className="shrink-0">
          {pick}
        </Tooltip>
      ) : (
        pick
      )}
    </div>
  );
}
