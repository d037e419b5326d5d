import { ChevronDown, ChevronUp } from 'lucide-react';
import { type ChangeEvent, forwardRef, type InputHTMLAttributes } from 'react';
import { mergeClassNames } from './mergeClassNames';
import { steppedValue } from './numberStep';

export type InputProps = InputHTMLAttributes<HTMLInputElement>;

const FIELD =
  'flex h-10 w-full rounded-md border border-apple-border bg-white px-3 py-2 text-sm placeholder:text-apple-secondary focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-blue-500 disabled:cursor-not-allowed disabled:opacity-50';

const NUMBER_FIELD =
  'min-w-0 flex-1 bg-white px-3 py-2 text-sm placeholder:text-apple-secondary focus:outline-none disabled:cursor-not-allowed disabled:opacity-50 [appearance:textfield] [&::-webkit-inner-spin-button]:appearance-none [&::-webkit-outer-spin-button]:appearance-none';

const STEP_BUTTON =
  'flex h-1/2 w-8 items-center justify-center text-apple-secondary hover:bg-apple-gray disabled:cursor-not-allowed disabled:opacity-50';

/** With a value but no onChange the field is read-only, unless the caller says otherwise. */
function binding(props: InputProps): Partial<InputProps> {
  const { value, onChange, readOnly } = props;
  if (value !== undefined && onChange) return { value, onChange };
  if (value !== undefined) return { defaultValue: value, readOnly: readOnly ?? true };
  return onChange ? { onChange } : {};
}

/** Moves the first width and height class to the row around a number field. */
function splitSizeClasses(className = '') {
  const classes = className.split(/\s+/).filter(Boolean);
  const isWidth = (name: string) => /^!?w-/.test(name);
  const isHeight = (name: string) => /^!?h-/.test(name);
  return {
    width: classes.find(isWidth) ?? 'w-full',
    height: classes.find(isHeight) ?? 'h-10',
    field: classes.filter((name) => !isWidth(name) && !isHeight(name)).join(' '),
  };
}

/** A change event for a value set by a step button; its other members do nothing. */
function stepChangeEvent(value: number, name: string | undefined) {
  const target = { value: String(value), name: name ?? '', type: 'number' };
  return {
    type: 'change',
    target,
    currentTarget: target,
    preventDefault: () => false,
    stopPropagation: () => false,
    isDefaultPrevented: () => false,
    isPropagationStopped: () => false,
    persist: () => {},
  } as unknown as ChangeEvent<HTMLInputElement>;
}

export const Input = forwardRef<HTMLInputElement, InputProps>((props, ref) => {
  const { type, value, onChange, min, max, step, className, readOnly, ...rest } = props;
  const bound = binding({ value, onChange, readOnly });

  if (type !== 'number') {
    return (
      <input
        ref={ref}
        type={type}
        className={mergeClassNames(FIELD, className)}
        readOnly={readOnly}
        {...rest}
        {...bound}
      />
    );
  }

  const sizes = splitSizeClasses(className);
  const shown = { ...bound };
  // A number field shows an absent value as an empty field.
  if ('value' in shown) shown.value = value ?? '';
  if ('defaultValue' in shown) shown.defaultValue = value ?? '';

  const stepBy = (direction: 1 | -1) => {
    if (!onChange) return;
    const next = steppedValue(value, step, min, max, direction);
    if (next !== null) onChange(stepChangeEvent(next, rest.name));
  };

  return (
    <div
      className={mergeClassNames(
        'flex overflow-hidden rounded-md border border-apple-border bg-white focus-within:ring-2 focus-within:ring-blue-500',
        sizes.width,
        sizes.height,
      )}
    >
      <input
        ref={ref}
        type="number"
        min={min}
        max={max}
        step={step}
        readOnly={readOnly}
        className={mergeClassNames(NUMBER_FIELD, sizes.field)}
        {...rest}
        {...shown}
      />
      <div className="flex w-8 flex-col border-l border-apple-border">
        <button
          type="button"
          tabIndex={-1}
          aria-label="Increase"
          disabled={rest.disabled}
          className={STEP_BUTTON}
          onClick={() => stepBy(1)}
        >
          <ChevronUp size={12} />
        </button>
        <button
          type="button"
          tabIndex={-1}
          aria-label="Decrease"
          disabled={rest.disabled}
          className={STEP_BUTTON}
          onClick={() => stepBy(-1)}
        >
          <ChevronDown size={12} />
        </button>
      </div>
    </div>
  );
});
Input.displayName = 'Input';
