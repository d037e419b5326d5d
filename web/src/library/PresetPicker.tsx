import { useRef, useState } from 'react';
import {
  Select,
  SelectContent,
  SelectItem,
  SelectTrigger,
  SelectValue,
} from '../components/ui/Select';
import { Tooltip } from '../components/ui/Tooltip';
import { TruncatedText } from '../components/ui/TruncatedText';
import type { SettingOverview } from './pageSettings';

type PresetPickerProps = {
  presets: SettingOverview[];
  chosenPresetId: number | null;
  onChoosePreset: (settingId: number) => void;
};

/**
 * The preset a run uses. A name too long for the picker or for its list is
 * cut with an ellipsis and shown whole in a tooltip; the list grows to show
 * longer names, up to 20rem and never past the window.
 */
export function PresetPicker({ presets, chosenPresetId, onChoosePreset }: PresetPickerProps) {
  const [open, setOpen] = useState(false);
  const nameRef = useRef<HTMLSpanElement>(null);
  const chosenName = presets.find((preset) => preset.id === chosenPresetId)?.name ?? '';
  const nameIsCut = () => {
    const line = nameRef.current;
    return line !== null && line.scrollWidth > line.clientWidth;
  };
  return (
    <Select
      open={open}
      onOpenChange={setOpen}
      value={chosenPresetId === null ? '' : String(chosenPresetId)}
      onValueChange={(value) => onChoosePreset(Number.parseInt(value, 10))}
    >
      <Tooltip text={chosenName} disabled={open} showIf={nameIsCut}>
        <SelectTrigger className="h-10 w-48" aria-label="Select setting">
          <SelectValue ref={nameRef} placeholder="Select setting">
            {chosenName}
          </SelectValue>
        </SelectTrigger>
      </Tooltip>
      <SelectContent className="max-w-[min(20rem,var(--radix-select-content-available-width))]">
        {presets.map((preset) => (
          <SelectItem key={preset.id} value={String(preset.id)}>
            <TruncatedText text={preset.name} data-testid="preset-name" />
          </SelectItem>
        ))}
      </SelectContent>
    </Select>
  );
}
