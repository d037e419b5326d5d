import { describe, expect, it } from 'vitest';
import { startPreset } from './useLibraryPage';

const preset = (id: number, name: string) => ({
  id,
  name,
  description: '',
  createdAt: '',
  updatedAt: '',
});

describe('the preset loaded at start', () => {
  it.each([
    [
      'the one named exactly "default"',
      [preset(3, 'Web'), preset(1, 'Default'), preset(2, 'default')],
      2,
    ],
    [
      'else the most recently updated, first in the list',
      [preset(3, 'Web'), preset(1, 'Default')],
      3,
    ],
    ['the seeded "Default" alone, as the first', [preset(1, 'Default')], 1],
    ['none without presets', [], undefined],
  ])('%s', (_, presets, id) => {
    expect(startPreset(presets)?.id).toBe(id);
  });
});
