import { memo } from 'react';
import { Input } from '../components/ui/Input';
import { Label } from '../components/ui/Label';

type TextFieldProps = {
  id: string;
  label: string;
  /** A line of help between the label and the field. */
  hint?: string;
  value: string;
  onValueChange: (value: string) => void;
  placeholder: string;
};

/**
 * A labelled text input that is drawn again only when its own props change,
 * so a key typed in it redraws this field and not the form around it.
 */
export const TextField = memo(function TextField({
  id,
  label,
  hint,
  value,
  onValueChange,
  placeholder,
}: TextFieldProps) {
  return (
    <div className="space-y-2">
      <Label htmlFor={id}>{label}</Label>
      {hint ? <p className="text-xs text-apple-secondary">{hint}</p> : null}
      <Input
        id={id}
        value={value}
        onChange={(event) => onValueChange(event.target.value)}
        placeholder={placeholder}
      />
    </div>
  );
});
