import { memo, useId } from 'react';
import { Button } from '../components/ui/Button';
import { Input } from '../components/ui/Input';
import { mergeClassNames } from '../components/ui/mergeClassNames';
import { useLanguage } from '../i18n/useLanguage';
import { CheckboxField } from './CheckboxField';
import { CardBody, Field, FormCard } from './FormCard';
import type { CardProps } from './formChange';
import { isPatternValid, RENAME_VARIABLES } from './renamePattern';

export const RENAME_KEYS = ['renameEnabled', 'renamePattern'] as const;

type RenameCardProps = CardProps<(typeof RENAME_KEYS)[number]> & {
  onOpenIndexDialog: () => void;
};

export const RenameCard = memo(function RenameCard({
  settings,
  set,
  onOpenIndexDialog,
}: RenameCardProps) {
  const { t } = useLanguage();
  const patternId = useId();
  const valid = isPatternValid(settings.renameEnabled, settings.renamePattern);

  // Variables go at the end, wherever the text cursor is.
  const append = (variable: string) => set.renamePattern(settings.renamePattern + variable);

  return (
    <FormCard tint="purple">
      <CheckboxField
        label={t('settings.renameFiles')}
        labelClassName="text-base font-semibold"
        checked={settings.renameEnabled}
        onCheckedChange={set.renameEnabled}
      />
      <CardBody>
        <Field label={t('settings.namingPattern')} htmlFor={patternId}>
          <Input
            id={patternId}
            value={settings.renamePattern}
            onChange={(event) => set.renamePattern(event.target.value)}
            placeholder="{original_name}_{original_ext}"
            aria-invalid={!valid}
            className={mergeClassNames(!valid && 'border-red-500 focus-visible:ring-red-500')}
          />
          {valid ? null : (
            <p role="alert" className="text-xs text-red-500">
              {t('settings.patternMustContainVariable')}
            </p>
          )}
        </Field>
        <div className="space-y-2">
          <p className="text-xs text-apple-secondary">{t('settings.clickToInsertVariables')}</p>
          <div className="flex flex-wrap gap-2">
            {RENAME_VARIABLES.map((variable) => (
              <Button
                key={variable}
                type="button"
                variant="outline"
                className="h-6 px-2 text-xs"
                onClick={() => (variable === '{index}' ? onOpenIndexDialog() : append(variable))}
              >
                {variable}
              </Button>
            ))}
          </div>
        </div>
      </CardBody>
    </FormCard>
  );
});
