import {
  Select,
  SelectContent,
  SelectItem,
  SelectTrigger,
  SelectValue,
} from '../components/ui/Select';

export type SelectEntry = {
  value: string;
  label: string;
  description?: string;
  fontFamily?: string;
};

type OptionSelectProps = {
  id?: string;
  value: string;
  onValueChange: (value: string) => void;
  entries: readonly SelectEntry[];
  placeholder?: string;
  disabled?: boolean;
  /** Long lists are drawn at most 300 pixels high and scroll. */
  tall?: boolean;
};

/**
 * A select whose entries show their label over a line of description. The
 * closed select shows the chosen entry's label only; a value that matches no
 * entry (a font this system lacks, a resolution of 100) marks nothing and is
 * shown as it is stored.
 */
export function OptionSelect({
  id,
  value,
  onValueChange,
  entries,
  placeholder,
  disabled,
  tall,
}: OptionSelectProps) {
  const chosen = entries.find((entry) => entry.value === value);
  return (
    <Select value={value} onValueChange={onValueChange} disabled={disabled}>
      <SelectTrigger id={id}>
        <SelectValue placeholder={placeholder}>
          {chosen ? (
            <span style={{ fontFamily: chosen.fontFamily }}>{chosen.label}</span>
          ) : (
            value || null
          )}
        </SelectValue>
      </SelectTrigger>
      <SelectContent className={tall ? 'max-h-[300px]' : undefined}>
        {entries.map((entry) => (
          <SelectItem key={entry.value} value={entry.value}>
            <div className="flex min-w-0 flex-col">
              <span className="font-medium" style={{ fontFamily: entry.fontFamily }}>
                {entry.label}
              </span>
              {entry.description ? (
                <span className="text-xs text-apple-secondary">{entry.description}</span>
              ) : null}
            </div>
          </SelectItem>
        ))}
      </SelectContent>
    </Select>
  );
}
