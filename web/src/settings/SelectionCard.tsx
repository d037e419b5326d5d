import { Check } from 'lucide-react';
import type { ReactNode } from 'react';
import { mergeClassNames } from '../components/ui/mergeClassNames';

type SelectionCardProps = {
  icon: ReactNode;
  title: string;
  subtitle: string;
  selected: boolean;
  onSelect: () => void;
};

/** A tile that sets a setting to its value; the chosen tile is marked in blue. */
export function SelectionCard({ icon, title, subtitle, selected, onSelect }: SelectionCardProps) {
  return (
    <button
      type="button"
      aria-pressed={selected}
      onClick={onSelect}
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
      {icon}
      <span className="text-sm font-medium">{title}</span>
      <span className="text-xs">{subtitle}</span>
    </button>
  );
}
