import type { PageSettings } from './pageSettings';

/** Local storage key that receives the page's settings whenever a folder is remembered. */
export const PROCESSING_SETTINGS_KEY = 'processingSettings';

/** A copy of the settings that remembers `folder`, also written to local storage. */
export function rememberInputFolder(settings: PageSettings, folder: string): PageSettings {
  const next = { ...settings, lastInputFolder: folder };
  localStorage.setItem(PROCESSING_SETTINGS_KEY, JSON.stringify(next));
  return next;
}
