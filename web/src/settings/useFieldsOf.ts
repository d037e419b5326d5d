import { useRef } from 'react';
import type { PageKey } from '../presets/processingSettings';
import type { PresetFields } from '../presets/storedPreset';

function sameIn(keys: readonly PageKey[], a: Partial<PresetFields>, b: PresetFields): boolean {
  return keys.every((key) => Object.is(a[key], b[key]));
}

/**
 * The settings `keys` of `source` as a record that stays the same object
 * while none of their values changes. A part of the form memoised on it is
 * drawn again only for a change to a setting it shows: a key typed in the
 * preset's name leaves every card as it was, a key in the watermark text
 * leaves the other cards. `keys` is a constant list.
 */
export function useFieldsOf<K extends PageKey>(
  source: PresetFields,
  keys: readonly K[],
): Pick<PresetFields, K> {
  const kept = useRef<Pick<PresetFields, K> | null>(null);
  if (kept.current === null || !sameIn(keys, kept.current, source)) {
    kept.current = Object.fromEntries(keys.map((key) => [key, source[key]])) as Pick<
      PresetFields,
      K
    >;
  }
  return kept.current;
}
