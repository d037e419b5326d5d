import { memo, useState } from 'react';
import { Input, type InputProps } from '../components/ui/Input';

type NumberFieldProps = Omit<InputProps, 'type' | 'value' | 'onChange' | 'onBlur'> & {
  value: number;
  /** How typed text becomes the number (an empty field included). */
  read: (text: string) => number;
  onValueChange: (value: number) => void;
};

/**
 * A number input that keeps what the user types, an empty field included,
 * and reports the number that text reads as. Someone who clears "30" to type
 * "36" sees the empty field in between rather than the default pushed back
 * into it. Leaving the field shows the number that was read; a value set from
 * elsewhere (another preset, a size preset) replaces the text.
 */
export const NumberField = memo(function NumberField({
  value,
  read,
  onValueChange,
  ...rest
}: NumberFieldProps) {
  const [text, setText] = useState(() => String(value));
  // Compared as text too: a stored value its own text does not read back as
  // (a font size of 0) must not set the text again on every drawing.
  const holdsValue = text === String(value) || read(text) === value;
  if (!holdsValue) setText(String(value));

  return (
    <Input
      {...rest}
      type="number"
      value={holdsValue ? text : String(value)}
      onChange={(event) => {
        setText(event.target.value);
        onValueChange(read(event.target.value));
      }}
      onBlur={() => setText(String(value))}
    />
  );
});
