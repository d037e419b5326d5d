import { type ComponentType, memo, useCallback, useId } from 'react';
import { useLanguage } from '../i18n/useLanguage';
import { NumberField } from './NumberField';
import { FillIcon, FitIcon, StretchIcon } from './CardIcons';
import { CheckboxField } from './CheckboxField';
import { CardBody, Field, FormCard } from './FormCard';
import type { CardProps } from './formChange';
import { isCustomSize, readDimension, readDpi, shownOrDefault } from './formValues';
import { OptionSelect } from './OptionSelect';
import { RESIZE_FILTERS, RESIZE_MODES, RESOLUTIONS, SIZE_PRESETS } from './optionTables';
import { SelectionTiles } from './SelectionCard';

const MODE_ICONS: Record<string, ComponentType> = {
  fit: FitIcon,
  fill: FillIcon,
  stretch: StretchIcon,
};

const RESOLUTION_ENTRIES = RESOLUTIONS.map((entry) => ({ ...entry, value: String(entry.value) }));

export const RESIZE_KEYS = [
  'resizeEnabled',
  'resizePreset',
  'resizeWidth',
  'resizeHeight',
  'resizeMode',
  'resizeFilter',
  'dpi',
] as const;

type ResizeCardProps = CardProps<(typeof RESIZE_KEYS)[number]> & {
  onSizePreset: (key: string) => void;
};

export const ResizeCard = memo(function ResizeCard({
  settings,
  set,
  onSizePreset,
}: ResizeCardProps) {
  const { t } = useLanguage();
  const ids = { preset: useId(), width: useId(), height: useId(), filter: useId(), dpi: useId() };
  const changeDpi = useCallback((value: string) => set.dpi(readDpi(value)), [set]);

  return (
    <FormCard tint="blue">
      <CheckboxField
        label={t('settings.resize')}
        labelClassName="text-base font-semibold"
        checked={settings.resizeEnabled}
        onCheckedChange={set.resizeEnabled}
      />
      <CardBody>
        <Field label={t('settings.sizePreset')} htmlFor={ids.preset}>
          <OptionSelect
            id={ids.preset}
            value={shownOrDefault(settings.resizePreset, 'custom')}
            onValueChange={onSizePreset}
            entries={SIZE_PRESETS}
            placeholder={t('settings.selectSizePreset')}
          />
        </Field>
        {isCustomSize(settings.resizePreset) ? (
          <div className="grid grid-cols-2 gap-4">
            <Field label={t('settings.width')} htmlFor={ids.width}>
              <NumberField
                id={ids.width}
                min={1}
                step={1}
                value={settings.resizeWidth}
                read={readDimension}
                onValueChange={set.resizeWidth}
              />
            </Field>
            <Field label={t('settings.height')} htmlFor={ids.height}>
              <NumberField
                id={ids.height}
                min={1}
                step={1}
                value={settings.resizeHeight}
                read={readDimension}
                onValueChange={set.resizeHeight}
              />
            </Field>
          </div>
        ) : null}
        <SelectionTiles
          label={t('settings.resizeMode')}
          choices={RESIZE_MODES}
          icons={MODE_ICONS}
          value={settings.resizeMode}
          onSelect={set.resizeMode}
        />
        <div className="grid grid-cols-2 gap-4">
          <Field label={t('settings.resizeFilter')} htmlFor={ids.filter}>
            <OptionSelect
              id={ids.filter}
              value={shownOrDefault(settings.resizeFilter, 'Lanczos')}
              onValueChange={set.resizeFilter}
              entries={RESIZE_FILTERS}
              placeholder={t('settings.selectFilter')}
              tall
            />
          </Field>
          <Field label={t('settings.dpi')} htmlFor={ids.dpi}>
            <OptionSelect
              id={ids.dpi}
              value={String(settings.dpi)}
              onValueChange={changeDpi}
              entries={RESOLUTION_ENTRIES}
              placeholder={t('settings.selectDpi')}
            />
          </Field>
        </div>
      </CardBody>
    </FormCard>
  );
});
