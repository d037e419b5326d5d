import type { PresetFields } from '../presets/storedPreset';

/**
 * The description written for a preset saved without one, in the interface
 * language of the moment (the stored text does not follow later switches).
 */
export function generatedDescription(preset: PresetFields, t: (key: string) => string): string {
  const parts: string[] = [];
  if (preset.resizeEnabled) parts.push(`Resize ${preset.resizeWidth}x${preset.resizeHeight}`);
  if (preset.watermarkEnabled) parts.push(`Watermark (${preset.watermarkType})`);
  if (preset.outputFormat !== 'jpg') parts.push(`Format: ${preset.outputFormat.toUpperCase()}`);
  if (preset.renameEnabled) parts.push(t('settingsPage.renameFiles'));
  if (preset.removeExif) parts.push(t('settings.removeExif'));
  return parts.length > 0 ? parts.join(', ') : t('settingsPage.basicProcessing');
}
