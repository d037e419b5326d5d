import type { ReactNode } from 'react';
import { Button } from '../components/ui/Button';
import { Input } from '../components/ui/Input';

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
  return (
    <div className="flex gap-2">
      <Input
        id={id}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        placeholder={placeholder}
      />
      <Button
        type="button"
        variant="outline"
        size="icon"
        className="shrink-0"
        title={pickTitle}
        onClick={onPick}
      >
        {icon}
      </Button>
    </div>
  );
}
