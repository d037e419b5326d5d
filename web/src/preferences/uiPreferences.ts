/** The interface preferences kept in the web view's local storage. */
export const PREFERENCES_KEY = 'tolvane-settings';

export type UiPreferences = {
  resizeEnabled: boolean;
  resizePreset: string;
  resizeWidth: number;
  resizeHeight: number;
  resizeMode: string;
  resizeFilter: string;
  dpi: number;
  watermarkEnabled: boolean;
  watermarkType: string;
  watermarkText: string;
  watermarkFontFamily: string;
  watermarkFontSize: number;
  watermarkColor: string;
  watermarkPosition: string;
  watermarkOpacity: number;
  watermarkRotation: number;
  watermarkImagePath: string;
  outputFormat: string;
  outputQuality: number;
  outputFolder: string;
  removeExif: boolean;
  renameEnabled: boolean;
  renamePattern: string;
  overwriteExisting: boolean;
  openOutputFolderAfterProcess: boolean;
  clearListAfterProcess: boolean;
  language: string;
  lastInputFolder: string;
};

export const defaultPreferences: UiPreferences = {
  resizeEnabled: true,
  resizePreset: 'custom',
  resizeWidth: 800,
  resizeHeight: 600,
  resizeMode: 'fit',
  resizeFilter: 'Lanczos',
  dpi: 72,
  watermarkEnabled: false,
  watermarkType: 'text',
  watermarkText: 'COPYRIGHT',
  watermarkFontFamily: 'Arial',
  watermarkFontSize: 24,
  watermarkColor: '#FFFFFF',
  watermarkPosition: 'bottom-right',
  watermarkOpacity: 70,
  watermarkRotation: 0,
  watermarkImagePath: '',
  outputFormat: 'jpg',
  outputQuality: 85,
  outputFolder: '',
  removeExif: true,
  renameEnabled: false,
  renamePattern: '{original_name}_{original_ext}',
  overwriteExisting: false,
  openOutputFolderAfterProcess: true,
  clearListAfterProcess: false,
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
