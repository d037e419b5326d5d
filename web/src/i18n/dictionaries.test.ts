import { describe, expect, it } from 'vitest';
import en from './dictionaries/en';
import ja from './dictionaries/ja';
import zhCn from './dictionaries/zh-cn';
import { availableLanguages } from './languages';

function flatten(dictionary: object): Map<string, unknown> {
  const entries = new Map<string, unknown>();
  for (const [namespace, keys] of Object.entries(dictionary)) {
    for (const [key, text] of Object.entries(keys as object))
      entries.set(`${namespace}.${key}`, text);
  }
  return entries;
}

const tokens = (text: string) => (text.match(/\{+[^{}]*\}+/g) ?? []).sort();

const english = flatten(en);
const others = { 'zh-cn': flatten(zhCn), ja: flatten(ja) };

describe('dictionaries', () => {
  it('lists the languages in registry order with their own names', () => {
    expect(availableLanguages).toEqual([
      { code: 'en', name: 'English', shortName: 'EN' },
      { code: 'zh-cn', name: '简体中文', shortName: '中文' },
      { code: 'ja', name: '日本語', shortName: '日本語' },
    ]);
  });

  it.each(Object.entries(others))('%s has exactly the English key set', (_code, entries) => {
    expect([...entries.keys()].sort()).toEqual([...english.keys()].sort());
  });

  it.each(Object.entries({ en: english, ...others }))(
    '%s holds only non-empty texts',
    (_code, entries) => {
      for (const [key, text] of entries) {
        expect(typeof text === 'string' && text.trim() !== '', key).toBe(true);
      }
    },
  );

  it.each(Object.entries(others))(
    '%s keeps every placeholder and pattern token of English',
    (_code, entries) => {
      for (const [key, text] of english) {
        expect(tokens(entries.get(key) as string), key).toEqual(tokens(text as string));
      }
    },
  );

  it.each([
    ['common.minutesAgo', '{{minutes}} 分钟前', '{{minutes}}分前'],
    ['common.hoursAgo', '{{hours}} 小时前', '{{hours}}時間前'],
    ['common.daysAgo', '{{days}} 天前', '{{days}}日前'],
    ['common.showing', '显示', '表示'],
    ['common.of', '共', '件中'],
    ['libraryPage.totalImages', '总计: {{count}} 张图片。', '合計: {{count}} 枚の画像。'],
    [
      'settingsPage.deleteConfirmDesc',
      '确定要删除"{name}"吗？此操作无法撤销。',
      '"{name}"を削除してもよろしいですか？この操作は元に戻せません。',
    ],
    ['splash.appName', 'Vexlo', 'Vexlo'],
    ['splash.logoAlt', 'Vexlo 标志', 'Vexloロゴ'],
    ['splash.version', '版本 5.0.1', 'バージョン 5.0.1'],
    ['about.title', '关于 Vexlo', 'Vexloについて'],
  ])('fixes %s in Chinese and Japanese', (key, chinese, japanese) => {
    expect(others['zh-cn'].get(key)).toBe(chinese);
    expect(others.ja.get(key)).toBe(japanese);
  });
});
