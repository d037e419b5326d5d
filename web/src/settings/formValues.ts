/** How the settings form reads what is typed and what it shows for empty values. */
import type { PresetFields } from '../presets/storedPreset';
import { sizePresetFor } from './optionTables';

/** Width and height: the leading digits of the text (12.7 gives 12), else 0. */
export function readDimension(text: string): number {
  const value = parseInt(text, 10);
  return Number.isNaN(value) ? 0 : value;
}

/** Font size: the text as a decimal number; empty, 0 or unreadable gives 24. */
export function readFontSize(text: string): number {
  const value = parseFloat(text);
  return Number.isNaN(value) || value === 0 ? 24 : value;
}

/** A resolution entry's text as a whole number, 72 when it does not read. */
export function readDpi(text: string): number {
  const value = parseInt(text, 10);
  return Number.isNaN(value) ? 72 : value;
}

/** Offered when the system's font list cannot be had. */
export const FALLBACK_FONTS = ['Arial', 'Times New Roman', 'Courier New', 'Helvetica', 'Verdana'];

export function sortFontNames(names: readonly string[]): string[] {
  return [...names].sort((a, b) => a.localeCompare(b));
}

/**
 * The record after choosing a size preset: its key, and its size unless it
 * is "custom". An unknown key changes nothing (null).
 */
export function withSizePreset<T extends PresetFields>(settings: T, key: string): T | null {
  const preset = sizePresetFor(key);
  if (!preset) return null;
  if (key === 'custom') return { ...settings, resizePreset: key };
  return { ...settings, resizePreset: key, resizeWidth: preset.width, resizeHeight: preset.height };
}

/** Whether the width and height inputs show: only for a custom size. */
export function isCustomSize(resizePreset: string): boolean {
  return resizePreset === '' || resizePreset === 'custom';
}

/** Empty values are shown (never stored) as the usual default. */
export const shownOrDefault = (value: string, fallback: string): string => value || fallback;
