import type { PageKey } from '../presets/processingSettings';
import { type PresetFields, SETTING_KEY_PAIRS } from '../presets/storedPreset';

/** Reports one field's new value; the owner gets a whole new record. */
export type ChangeField = <K extends PageKey>(key: K, value: PresetFields[K]) => void;

/** One setter per setting, each reporting that setting's new value. */
export type FieldSetters = { readonly [K in PageKey]: (value: PresetFields[K]) => void };

/** The page keys of all 26 settings, in the stored order. */
export const ALL_SETTING_KEYS: readonly PageKey[] = SETTING_KEY_PAIRS.map(([key]) => key);

/**
 * Setters that stay the same functions as long as `change` does, so a field
 * memoised on its setter is not drawn again for an edit elsewhere.
 */
export function settersFor(change: ChangeField): FieldSetters {
  return Object.fromEntries(
    ALL_SETTING_KEYS.map((key) => [key, (value: never) => change(key, value)]),
  ) as unknown as FieldSetters;
}

/** What every card of the settings form receives: the settings it shows and the setters. */
export type CardProps<K extends PageKey> = { settings: Pick<PresetFields, K>; set: FieldSetters };
