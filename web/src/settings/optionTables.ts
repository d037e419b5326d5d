/**
 * The fixed choices of the settings form, in the order they are offered.
 * The data lives in optionTables.json so that the native tests read the very
 * same values and check them against the image engine.
 */
import tables from './optionTables.json';

/** A list entry: the stored value, its label and a line of description. */
export type PlainChoice<V extends string | number = string> = {
  value: V;
  label: string;
  description: string;
};

export type SizePreset = PlainChoice & { width: number; height: number };

/** A choice drawn as a card; its texts come from the dictionaries. */
export type CardChoice = { value: string; titleKey: string; descriptionKey: string };

/** A choice whose label and description come from the dictionaries. */
export type TranslatedChoice = { value: string; labelKey: string; descriptionKey: string };

export type QualityRule = {
  formats: string[];
  label: string;
  description: string;
  min: number;
  max: number;
};

export const OUTPUT_FORMATS: readonly PlainChoice[] = tables.outputFormats;
export const QUALITY_RULES: readonly QualityRule[] = tables.qualityRules;
export const SIZE_PRESETS: readonly SizePreset[] = tables.sizePresets;
export const RESIZE_MODES: readonly CardChoice[] = tables.resizeModes;
export const RESIZE_FILTERS: readonly PlainChoice[] = tables.resizeFilters;
export const RESOLUTIONS: readonly PlainChoice<number>[] = tables.resolutions;
export const WATERMARK_TYPES: readonly CardChoice[] = tables.watermarkTypes;
export const WATERMARK_POSITIONS: readonly TranslatedChoice[] = tables.watermarkPositions;

/** The quality rule of an output format, matched in lower case; none for most formats. */
export function qualityRuleFor(outputFormat: string): QualityRule | undefined {
  const format = outputFormat.toLowerCase();
  return QUALITY_RULES.find((rule) => rule.formats.includes(format));
}

export function sizePresetFor(key: string): SizePreset | undefined {
  return SIZE_PRESETS.find((preset) => preset.value === key);
}
