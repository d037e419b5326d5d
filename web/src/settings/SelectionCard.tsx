import { Check } from 'lucide-react';
import { type ComponentType, memo } from 'react';
import { Label } from '../components/ui/Label';
import { mergeClassNames } from '../components/ui/mergeClassNames';
import { useLanguage } from '../i18n/useLanguage';
import type { CardChoice } from './optionTables';

type SelectionCardProps = {
  Icon: ComponentType;
  title: string;
  subtitle: string;
  /** The value the tile sets. */
  value: string;
  selected: boolean;
  onSelect: (value: string) => void;
};

/**
 * A tile that sets a setting to its value; the chosen tile is marked in blue.
 * Memoised: it is drawn again only when it is chosen or no longer chosen.
 */
export const SelectionCard = memo(function SelectionCard({
  Icon,
  title,
  subtitle,
  value,
  selected,
  onSelect,
}: SelectionCardProps) {
  return (
    <button
      type="button"
      aria-pressed={selected}
      onClick={() => onSelect(value)}
      className={mergeClassNames(
        'relative flex flex-col items-center gap-1 rounded-lg border-2 p-3 text-center transition-colors',
        selected
          ? 'border-blue-500 bg-blue-50 text-blue-600'
          : 'border-apple-border bg-white text-apple-text hover:bg-gray-50',
      )}
    >
      {selected ? (
        <span className="absolute right-1.5 top-1.5 flex h-4 w-4 items-center justify-center rounded-full bg-blue-500 text-white">
          <Check className="h-3 w-3" strokeWidth={3} />
        </span>
      ) : null}
      <Icon />
      <span className="text-sm font-medium">{title}</span>
      <span className="text-xs">{subtitle}</span>
    </button>
  );
});

// Written out whole so the style sheet keeps them.
const COLUMNS: Record<number, string> = { 2: 'grid-cols-2', 3: 'grid-cols-3' };

type SelectionTilesProps = {
  label: string;
  choices: readonly CardChoice[];
  icons: Record<string, ComponentType>;
  /** The setting's current value; its tile is marked. */
  value: string;
  onSelect: (value: string) => void;
};

/** A labelled row of tiles, one per choice, for a setting with a few values. */
export function SelectionTiles({ label, choices, icons, value, onSelect }: SelectionTilesProps) {
  const { t } = useLanguage();
  return (
    <div className="space-y-2">
      <Label>{label}</Label>
      <div className={mergeClassNames('grid gap-3', COLUMNS[choices.length] ?? 'grid-cols-3')}>
        {choices.map((choice) => (
          <SelectionCard
            key={choice.value}
            Icon={icons[choice.value]}
            title={t(choice.titleKey)}
            subtitle={t(choice.descriptionKey)}
            value={choice.value}
            selected={value === choice.value}
            onSelect={onSelect}
          />
        ))}
      </div>
    </div>
  );
}
