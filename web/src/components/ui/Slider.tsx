import { forwardRef, type InputHTMLAttributes } from 'react';
import { mergeClassNames } from './mergeClassNames';
import { formatSliderValue, sliderValue } from './sliderValue';

type SliderProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'min' | 'max' | 'step'> & {
  value?: number;
  onValueChange?: (value: number) => void;
  min?: number;
  max?: number;
  step?: number;
  showValue?: boolean;
  unit?: string;
};

export const Slider = forwardRef<HTMLInputElement, SliderProps>(
  (
    {
      value,
      onValueChange,
      min = 0,
      max = 100,
      step = 1,
      showValue = true,
      unit = '',
      disabled,
      className,
      ...rest
    },
    ref,
  ) => {
    const current = sliderValue(value, min);
    return (
      <div className={mergeClassNames('flex h-10 items-center gap-3', className)}>
        <input
          ref={ref}
          type="range"
          min={min}
          max={max}
          step={step}
          value={current}
          disabled={disabled}
          onChange={(event) => {
            const parsed = parseFloat(event.target.value);
            if (!Number.isNaN(parsed)) onValueChange?.(parsed);
          }}
          className={mergeClassNames(
            'slider-input flex-1',
            disabled && 'cursor-not-allowed opacity-50',
          )}
          {...rest}
        />
        {showValue ? (
          <div className="min-w-[60px] text-right text-sm">
            <span className="font-medium tabular-nums text-apple-text">
              {formatSliderValue(current, step)}
            </span>
            {unit ? <span className="text-apple-secondary">{unit}</span> : null}
          </div>
        ) : null}
      </div>
    );
  },
);
Slider.displayName = 'Slider';
