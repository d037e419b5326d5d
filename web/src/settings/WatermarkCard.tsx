import { FileImage } from 'lucide-react';
import { type ComponentType, memo, useCallback, useId, useMemo } from 'react';
import { Input } from '../components/ui/Input';
import { Slider } from '../components/ui/Slider';
import { useLanguage } from '../i18n/useLanguage';
import { invoke } from '../native/bridge';
import { ImageMarkIcon, TextMarkIcon } from './CardIcons';
import { CheckboxField } from './CheckboxField';
import { ColorField } from './ColorField';
import { CardBody, Field, FormCard } from './FormCard';
import type { CardProps } from './formChange';
import { readFontSize, shownOrDefault } from './formValues';
import { NumberField } from './NumberField';
import { OptionSelect } from './OptionSelect';
import { WATERMARK_POSITIONS, WATERMARK_TYPES } from './optionTables';
import { PathField } from './PathField';
import { SelectionTiles } from './SelectionCard';

const TYPE_ICONS: Record<string, ComponentType> = {
  text: TextMarkIcon,
  image: ImageMarkIcon,
};

export const WATERMARK_KEYS = [
  'watermarkEnabled',
  'watermarkType',
  'watermarkText',
  'watermarkFontFamily',
  'watermarkColor',
  'watermarkFontSize',
  'watermarkImagePath',
  'watermarkOpacity',
  'watermarkPosition',
  'watermarkRotation',
] as const;

type WatermarkCardProps = CardProps<(typeof WATERMARK_KEYS)[number]> & {
  fonts: string[];
  fontsLoading: boolean;
};

export const WatermarkCard = memo(function WatermarkCard({
  settings,
  set,
  fonts,
  fontsLoading,
}: WatermarkCardProps) {
  const { t } = useLanguage();
  const ids = {
    text: useId(),
    font: useId(),
    color: useId(),
    size: useId(),
    image: useId(),
    opacity: useId(),
    position: useId(),
    rotation: useId(),
  };

  // The font list is long and each entry is drawn in its own font: it is
  // drawn again only when the fonts or the chosen one change.
  const fontEntries = useMemo(
    () => fonts.map((name) => ({ value: name, label: name, fontFamily: name })),
    [fonts],
  );
  const positionEntries = useMemo(
    () =>
      WATERMARK_POSITIONS.map((position) => ({
        value: position.value,
        label: t(position.labelKey),
        description: t(position.descriptionKey),
      })),
    [t],
  );

  const pickImage = useCallback(async () => {
    try {
      const paths = await invoke<string[]>('open_file_dialog');
      if (paths && paths.length > 0) set.watermarkImagePath(paths[0]);
    } catch (error) {
      // Cancelling or failing to pick changes nothing and says nothing.
      console.error('Failed to select watermark image:', error);
    }
  }, [set]);

  return (
    <FormCard tint="green">
      <CheckboxField
        label={t('settings.watermark')}
        labelClassName="text-base font-semibold"
        checked={settings.watermarkEnabled}
        onCheckedChange={set.watermarkEnabled}
      />
      <CardBody>
        <SelectionTiles
          label={t('settings.watermarkType')}
          choices={WATERMARK_TYPES}
          icons={TYPE_ICONS}
          value={settings.watermarkType}
          onSelect={set.watermarkType}
        />

        {settings.watermarkType === 'text' ? (
          <>
            <Field label={t('settings.watermarkText')} htmlFor={ids.text}>
              <Input
                id={ids.text}
                value={settings.watermarkText}
                onChange={(event) => set.watermarkText(event.target.value)}
                placeholder={t('settings.enterWatermarkText')}
              />
            </Field>
            <div className="grid grid-cols-2 gap-4">
              <Field label={t('settings.fontFamily')} htmlFor={ids.font}>
                <OptionSelect
                  id={ids.font}
                  value={shownOrDefault(settings.watermarkFontFamily, 'Arial')}
                  onValueChange={set.watermarkFontFamily}
                  entries={fontEntries}
                  placeholder={t(fontsLoading ? 'settings.loadingFonts' : 'settings.selectFont')}
                  disabled={fontsLoading}
                  tall
                />
              </Field>
              <Field label={t('settings.color')} htmlFor={ids.color}>
                <ColorField
                  id={ids.color}
                  value={settings.watermarkColor}
                  onChange={set.watermarkColor}
                />
              </Field>
            </div>
            <Field label={t('settings.fontSize')} htmlFor={ids.size}>
              <NumberField
                id={ids.size}
                min={8}
                max={100}
                step={1}
                value={settings.watermarkFontSize}
                read={readFontSize}
                onValueChange={set.watermarkFontSize}
              />
            </Field>
          </>
        ) : null}

        {settings.watermarkType === 'image' ? (
          <Field label={t('settings.watermarkImagePath')} htmlFor={ids.image}>
            <PathField
              id={ids.image}
              value={settings.watermarkImagePath}
              onChange={set.watermarkImagePath}
              placeholder={t('settings.selectWatermarkImage')}
              icon={<FileImage className="h-4 w-4" />}
              onPick={pickImage}
            />
          </Field>
        ) : null}

        <Field label={t('settings.opacity')} htmlFor={ids.opacity}>
          <Slider
            id={ids.opacity}
            value={settings.watermarkOpacity}
            onValueChange={set.watermarkOpacity}
            min={1}
            max={100}
            step={1}
            unit="%"
          />
        </Field>
        <Field label={t('settings.position')} htmlFor={ids.position}>
          <OptionSelect
            id={ids.position}
            value={settings.watermarkPosition}
            onValueChange={set.watermarkPosition}
            entries={positionEntries}
          />
        </Field>
        <Field label={t('settings.rotation')} htmlFor={ids.rotation}>
          <Slider
            id={ids.rotation}
            value={settings.watermarkRotation}
            onValueChange={set.watermarkRotation}
            min={0}
            max={360}
            step={1}
            unit="°"
          />
        </Field>
      </CardBody>
    </FormCard>
  );
});
