/** A preset as the settings page holds it: its name and description over the 26 settings. */
import { builtInPageSettings } from '../library/pageSettings';
import {
  fieldsFromStored,
  type PresetFields,
  presetFields,
  type SettingDetail,
  storedFromFields,
} from '../presets/storedPreset';

export type PresetSettings = { id?: number; name: string; description: string } & PresetFields;

/**
 * What a new preset starts with: the library page's built-in settings, so
 * the opacity is 1 per cent rather than the stored default's 70.
 */
export const NEW_PRESET: PresetSettings = {
  name: '',
  description: '',
  ...presetFields(builtInPageSettings),
};

/** Every setting as stored, without the library page's fills for empty ones. */
export function presetFromDetail(detail: SettingDetail): PresetSettings {
  const id = detail.id ?? undefined;
  return {
    ...(id === undefined ? {} : { id }),
    name: detail.name,
    description: detail.description,
    ...fieldsFromStored(detail),
  };
}

/** The `setting` argument of a save; without an id for a preset not yet stored. */
export function detailFromPreset(preset: PresetSettings): SettingDetail {
  return {
    ...(preset.id === undefined ? {} : { id: preset.id }),
    name: preset.name,
    description: preset.description,
    ...storedFromFields(preset),
  };
}
