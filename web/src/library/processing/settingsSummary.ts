import type { PageSettings } from '../pageSettings';

/** The settings a run log's summary speaks of. */
export type SummarySettings = Pick<
  PageSettings,
  | 'resizeEnabled'
  | 'resizeWidth'
  | 'resizeHeight'
  | 'resizeMode'
  | 'watermarkEnabled'
  | 'watermarkType'
  | 'outputFormat'
  | 'removeExif'
  | 'renameEnabled'
>;

/** One line saying what a run did, stored with its log. */
export function buildSettingsSummary(settings: SummarySettings | null): string {
  if (!settings) return 'Basic processing';
  const parts: string[] = [];
  if (settings.resizeEnabled) {
    parts.push(`Resize ${settings.resizeWidth}x${settings.resizeHeight} (${settings.resizeMode})`);
  }
  if (settings.watermarkEnabled) parts.push(`Watermark (${settings.watermarkType})`);
  parts.push(`Format: ${settings.outputFormat.toUpperCase()}`);
  if (settings.removeExif) parts.push('Remove EXIF');
  if (settings.renameEnabled) parts.push('Rename files');
  return parts.join(', ');
}
