import { dictionaryFor } from './languages';

/**
 * The text at a dotted key path in one language's dictionary. A missing key,
 * or a language without a dictionary, yields the key itself and a warning;
 * there is no fallback to another language and no placeholder filling.
 */
export function translate(language: string, key: string): string {
  let node: unknown = dictionaryFor(language);
  for (const part of key.split('.')) {
    if (node === null || typeof node !== 'object' || !Object.hasOwn(node, part)) {
      node = undefined;
      break;
    }
    node = (node as Record<string, unknown>)[part];
  }
  if (typeof node !== 'string') {
    console.warn(`Translation missing for key: ${key}`);
    return key;
  }
  return node;
}
