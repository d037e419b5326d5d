import { describe, expect, it, vi } from 'vitest';
import { fillPlaceholder } from './fillPlaceholder';
import { translate } from './translate';

describe('translate', () => {
  it.each([
    ['en', 'common.settings', 'Settings'],
    ['zh-cn', 'common.settings', '设置'],
    [
      'ja',
      'settingsPage.deleteConfirmDesc',
      '"{name}"を削除してもよろしいですか？この操作は元に戻せません。',
    ],
    ['en', 'common.minutesAgo', '{{minutes}}m ago'],
  ])('%s %s gives the text unchanged', (language, key, text) => {
    expect(translate(language, key)).toBe(text);
  });

  it.each([
    ['en', 'common.nothingHere'],
    ['en', 'nowhere.settings'],
    ['en', 'common'],
    ['en', 'common.settings.deeper'],
    ['en', 'common.toString'],
    ['xx', 'common.settings'],
    ['', 'common.settings'],
  ])('%s %s yields the key and a warning', (language, key) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(translate(language, key)).toBe(key);
    expect(warn).toHaveBeenCalledWith(`Translation missing for key: ${key}`);
  });
});

describe('fillPlaceholder', () => {
  it.each([
    ['Total: {{count}} images.', '{{count}}', 12, 'Total: 12 images.'],
    ['{{minutes}}m ago {{minutes}}', '{{minutes}}', 5, '5m ago {{minutes}}'],
    ['delete "{name}"?', '{name}', 'my {name} preset', 'delete "my {name} preset"?'],
    ['delete "{name}"?', '{name}', 'cost $& more $1', 'delete "cost $& more $1"?'],
    ['delete "{name}"?', '{name}', '', 'delete ""?'],
    ['no placeholder', '{name}', 'x', 'no placeholder'],
  ])('fills %s', (text, placeholder, value, expected) => {
    expect(fillPlaceholder(text, placeholder, value)).toBe(expected);
  });
});
