import { memo, useState } from 'react';
import { Input } from '../components/ui/Input';
import { mergeClassNames } from '../components/ui/mergeClassNames';
import { useLanguage } from '../i18n/useLanguage';
import { DEFAULT_COLOR, isColorText, swatchColor } from './colorText';

type ColorFieldProps = {
  id: string;
  value: string;
  onChange: (value: string) => void;
};

/**
 * A swatch and a text field for one colour. The text is kept as typed (it may
 * be emptied and typed over); while it is no colour the field says so, and the
 * swatch keeps the last colour the text named.
 */
export const ColorField = memo(function ColorField({ id, value, onChange }: ColorFieldProps) {
  const { t } = useLanguage();
  const valid = isColorText(value);
  const named = swatchColor(value);
  const [swatch, setSwatch] = useState(() => named ?? swatchColor(DEFAULT_COLOR)!);
  if (named !== null && named !== swatch) setSwatch(named);

  return (
    <div className="space-y-1">
      <div className="flex gap-2">
        <input
          type="color"
          aria-label={t('settings.color')}
          value={named ?? swatch}
          onChange={(event) => onChange(event.target.value)}
          className="h-10 w-20 shrink-0 cursor-pointer rounded-md border border-apple-border bg-white p-1"
        />
        <Input
          id={id}
          value={value}
          onChange={(event) => onChange(event.target.value)}
          placeholder={DEFAULT_COLOR}
          aria-invalid={!valid}
          className={mergeClassNames(!valid && 'border-red-500 focus-visible:ring-red-500')}
        />
      </div>
      {valid ? null : (
        <p role="alert" className="text-xs text-red-500">
          {t('settings.colorMustBeHex')}
        </p>
      )}
    </div>
  );
});
