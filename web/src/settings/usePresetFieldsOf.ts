import { useRef } from 'react';
import { type PresetFields, presetFields, SETTING_KEY_PAIRS } from '../presets/storedPreset';

function sameFields(a: PresetFields, b: PresetFields): boolean {
  return SETTING_KEY_PAIRS.every(([key]) => Object.is(a[key], b[key]));
}

/**
 * The preset's 26 settings as a record that stays the same object while none
 * of them changes: a key typed in the name or the description leaves it as it
 * was, so the settings form (memoised on it) is not drawn again.
 */
export function usePresetFieldsOf(preset: PresetFields): PresetFields {
  const kept = useRef<PresetFields | null>(null);
  const fields = presetFields(preset);
  if (kept.current === null || !sameFields(kept.current, fields)) kept.current = fields;
  return kept.current;
}
