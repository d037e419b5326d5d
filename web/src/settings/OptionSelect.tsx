import { type HTMLAttributes, memo, useCallback, useRef, useState } from 'react';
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

type ItemHandlers = Pick<
  HTMLAttributes<HTMLDivElement>,
  'onPointerDown' | 'onPointerMove' | 'onPointerUp' | 'onClick' | 'onKeyDown'
>;

/**
 * The select widget reports a choice only when it changes the value, yet
 * choosing the entry already shown must store it too: an empty stored value
 * shown as its default, or a size preset chosen again to restore its size.
 * These handlers go on the shown entry and report its choice the way the
 * widget would: on pointer release for a mouse, on click for touch and pen,
 * and on Enter or Space. A release the widget cancels (the one that ends the
 * press which opened the list) is not a choice.
 */
function useShownEntryChoice(value: string, onChoose: (value: string) => void) {
  const pointerType = useRef('touch');
  return (entryValue: string): ItemHandlers => {
    if (entryValue !== value) return {};
    return {
      onPointerDown: (event) => {
        pointerType.current = event.pointerType;
      },
      onPointerMove: (event) => {
        pointerType.current = event.pointerType;
      },
      onPointerUp: (event) => {
        if (!event.defaultPrevented && pointerType.current === 'mouse') onChoose(value);
      },
      onClick: (event) => {
        if (!event.defaultPrevented && pointerType.current !== 'mouse') onChoose(value);
      },
      onKeyDown: (event) => {
        if (event.target === event.currentTarget && (event.key === 'Enter' || event.key === ' '))
          onChoose(value);
      },
    };
  };
}

/**
 * A select whose entries show their label over a line of description. The
 * closed select shows the chosen entry's label only; a value that matches no
 * entry (a font this system lacks, a resolution of 100) marks nothing and is
 * shown as it is stored. Every choice is reported, the shown entry's included.
 * Memoised: with stable props a long list is not drawn again for an edit
 * elsewhere in the form.
 *
 * The entries are drawn only once the select takes the focus or opens: the
 * widget would otherwise draw every entry, unseen, each time the page shows
 * (the font list's 148 cost the settings page more than all else it draws).
 * The focus comes before any key, so typing a letter on the closed select
 * still finds its entry.
 */
export const OptionSelect = memo(function OptionSelect({
  id,
  value,
  onValueChange,
  entries,
  placeholder,
  disabled,
  tall,
}: OptionSelectProps) {
  const chosen = entries.find((entry) => entry.value === value);
  const shownEntryChoice = useShownEntryChoice(value, onValueChange);
  const [entriesWanted, setEntriesWanted] = useState(false);
  const wantEntries = useCallback(() => setEntriesWanted(true), []);
  return (
    <Select
      value={value}
      onValueChange={onValueChange}
      disabled={disabled}
      onOpenChange={wantEntries}
    >
      <SelectTrigger id={id} onFocus={wantEntries}>
        <SelectValue placeholder={placeholder}>
          {chosen ? (
            <span style={{ fontFamily: chosen.fontFamily }}>{chosen.label}</span>
          ) : (
            value || null
          )}
        </SelectValue>
      </SelectTrigger>
      <SelectContent className={tall ? 'max-h-[300px]' : undefined}>
        {entriesWanted &&
          entries.map((entry) => (
            <SelectItem key={entry.value} value={entry.value} {...shownEntryChoice(entry.value)}>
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
});
