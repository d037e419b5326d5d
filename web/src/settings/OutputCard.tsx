import { FolderOpen } from 'lucide-react';
import { memo, useId } from 'react';
import { Label } from '../components/ui/Label';
import { Slider } from '../components/ui/Slider';
import { useLanguage } from '../i18n/useLanguage';
import { CheckboxField } from './CheckboxField';
import { Field, FormCard } from './FormCard';
import type { CardProps } from './formChange';
import { OptionSelect } from './OptionSelect';
import { OUTPUT_FORMATS, qualityRuleFor } from './optionTables';
import { PathField } from './PathField';

export const OUTPUT_KEYS = [
  'outputFormat',
  'outputQuality',
  'outputFolder',
  'removeExif',
  'overwriteExisting',
  'openOutputFolderAfterProcess',
  'clearListAfterProcess',
] as const;

type OutputCardProps = CardProps<(typeof OUTPUT_KEYS)[number]> & {
  onSelectOutputFolder: () => void;
};

export const OutputCard = memo(function OutputCard({
  settings,
  set,
  onSelectOutputFolder,
}: OutputCardProps) {
  const { t } = useLanguage();
  const ids = { format: useId(), quality: useId(), folder: useId() };
  // Changing the format never touches the quality, which may then lie outside the rule's range.
  const rule = qualityRuleFor(settings.outputFormat);

  return (
    <FormCard tint="orange">
      <div>
        <h3 className="text-base font-semibold">{t('settings.output')}</h3>
        <p className="text-sm text-apple-secondary">{t('settings.outputDescription')}</p>
      </div>
      <Field label={t('settings.outputFormat')} htmlFor={ids.format}>
        <OptionSelect
          id={ids.format}
          value={settings.outputFormat}
          onValueChange={set.outputFormat}
          entries={OUTPUT_FORMATS}
        />
      </Field>
      {rule ? (
        <div className="space-y-1">
          <Label htmlFor={ids.quality}>{rule.label}</Label>
          <p className="text-xs text-apple-secondary">{rule.description}</p>
          <Slider
            id={ids.quality}
            value={settings.outputQuality}
            onValueChange={set.outputQuality}
            min={rule.min}
            max={rule.max}
            step={1}
          />
        </div>
      ) : null}
      <Field label={t('settings.outputFolder')} htmlFor={ids.folder}>
        <PathField
          id={ids.folder}
          value={settings.outputFolder}
          onChange={set.outputFolder}
          placeholder={t('settings.selectOutputFolder')}
          icon={<FolderOpen className="h-4 w-4" />}
          onPick={onSelectOutputFolder}
          pickTitle={t('settings.openFolderLocation')}
        />
      </Field>
      <div className="grid grid-cols-2 gap-3">
        <CheckboxField
          label={t('settings.removeExif')}
          checked={settings.removeExif}
          onCheckedChange={set.removeExif}
        />
        <CheckboxField
          label={t('settings.overwriteExisting')}
          checked={settings.overwriteExisting}
          onCheckedChange={set.overwriteExisting}
        />
        <CheckboxField
          label={t('settings.openOutputFolderAfterProcess')}
          checked={settings.openOutputFolderAfterProcess}
          onCheckedChange={set.openOutputFolderAfterProcess}
        />
        <CheckboxField
          label={t('settings.clearListAfterProcess')}
          checked={settings.clearListAfterProcess}
          onCheckedChange={set.clearListAfterProcess}
        />
      </div>
    </FormCard>
  );
});
