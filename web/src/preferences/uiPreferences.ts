/** The interface preferences kept in the web view's local storage. */
import { type PresetFields, settingDefaults } from '../presets/processingSettings';

export const PREFERENCES_KEY = 'tolvane-settings';

/** The 26 processing settings, the interface language and the last input folder. */
export type UiPreferences = PresetFields & { language: string; lastInputFolder: string };

export const defaultPreferences: UiPreferences = {
  ...settingDefaults('preferenceDefault'),
  language: 'en',
  lastInputFolder: '',
};

/** The stored record over the defaults; the defaults alone when nothing readable is stored. */
export function loadPreferences(): UiPreferences {
  try {
    const stored = localStorage.getItem(PREFERENCES_KEY);
    if (stored === null) return { ...defaultPreferences };
    const parsed: unknown = JSON.parse(stored);
    const fields =
      parsed !== null && typeof parsed === 'object' && !Array.isArray(parsed) ? parsed : {};
    return { ...defaultPreferences, ...fields };
  } catch (error) {
    console.error('Failed to load settings from localStorage:', error);
    return { ...defaultPreferences };
  }
}

export function savePreferences(preferences: UiPreferences): void {
  try {
    localStorage.setItem(PREFERENCES_KEY, JSON.stringify(preferences));
  } catch (error) {
    console.error('Failed to save settings to localStorage:', error);
  }
}

export function setPreference<K extends keyof UiPreferences>(
  key: K,
  value: UiPreferences[K],
): void {
  savePreferences({ ...loadPreferences(), [key]: value });
}
