import { memo, useId } from 'react';
import { Checkbox } from '../components/ui/Checkbox';
import { Label } from '../components/ui/Label';
import { mergeClassNames } from '../components/ui/mergeClassNames';

type CheckboxFieldProps = {
  label: string;
  checked: boolean;
  onCheckedChange: (checked: boolean) => void;
  /** Classes of the label, for the larger card headings. */
  labelClassName?: string;
};

export const CheckboxField = memo(function CheckboxField({
  label,
  checked,
  onCheckedChange,
  labelClassName,
}: CheckboxFieldProps) {
  const id = useId();
  return (
    <div className="flex items-center gap-2">
      <Checkbox id={id} checked={checked} onCheckedChange={onCheckedChange} />
      <Label htmlFor={id} className={mergeClassNames('cursor-pointer select-none', labelClassName)}>
        {label}
      </Label>
    </div>
  );
});
