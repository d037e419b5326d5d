import { describe, expect, it, vi } from 'vitest';
import {
  defaultPreferences,
  loadPreferences,
  PREFERENCES_KEY,
  savePreferences,
  setPreference,
} from './uiPreferences';

describe('interface preferences', () => {
  it('has 28 fields in order, with language last but one', () => {
    const keys = Object.keys(defaultPreferences);
    expect(keys).toHaveLength(28);
    expect(keys.slice(-2)).toEqual(['language', 'lastInputFolder']);
  });

  it.each([
    ['a JSON array', '[1,2]'],
    ['a JSON number', '5'],
    ['JSON null', 'null'],
    ['a JSON text', '"ja"'],
  ])('reads %s as the defaults', (_case, stored) => {
    localStorage.setItem(PREFERENCES_KEY, stored);
    expect(loadPreferences()).toEqual(defaultPreferences);
  });

  it('setPreference changes one field and keeps the others', () => {
    localStorage.setItem(PREFERENCES_KEY, JSON.stringify({ outputQuality: 50 }));
    setPreference('language', 'zh-cn');
    expect(loadPreferences()).toEqual({
      ...defaultPreferences,
      outputQuality: 50,
      language: 'zh-cn',
    });
  });

  it('a failing store only writes to the console', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('quota');
    });
    expect(() => savePreferences(defaultPreferences)).not.toThrow();
    expect(error).toHaveBeenCalledWith(
      'Failed to save settings to localStorage:',
      expect.any(Error),
    );
  });
});
