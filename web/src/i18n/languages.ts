import en, { type Dictionary } from './dictionaries/en';
import ja from './dictionaries/ja';
import zhCn from './dictionaries/zh-cn';

/** Every dictionary, in the order the language menu lists them. */
export const dictionaries: ReadonlyArray<readonly [string, Dictionary]> = [
  ['en', en],
  ['zh-cn', zhCn],
  ['ja', ja],
];

export const DEFAULT_LANGUAGE = 'en';

export type Language = { code: string; name: string; shortName: string };

export const availableLanguages: Language[] = dictionaries.map(([code, dictionary]) => ({
  code,
  name: dictionary.common.fullName,
  shortName: dictionary.common.shortName,
}));

export function dictionaryFor(code: string): Dictionary | undefined {
  return dictionaries.find(([candidate]) => candidate === code)?.[1];
}

export function isLanguageCode(code: unknown): code is string {
  return typeof code === 'string' && dictionaryFor(code) !== undefined;
}
