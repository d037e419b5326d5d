import type { PresetFields } from '../presets/storedPreset';

/** Reports one field's new value; the owner gets a whole new record. */
export type ChangeField = <K extends keyof PresetFields>(key: K, value: PresetFields[K]) => void;

/** What every card of the settings form receives. */
export type CardProps = { settings: PresetFields; change: ChangeField };
