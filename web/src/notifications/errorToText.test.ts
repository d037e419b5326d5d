import { describe, expect, it } from 'vitest';
import { errorToText } from './errorToText';

const selfReferencing: Record<string, unknown> = { code: 1 };
selfReferencing.self = selfReferencing;

describe('errorToText', () => {
  it.each<[string, unknown, string]>([
    ['a text, trimmed', '  Failed to open folder: gone  ', 'Failed to open folder: gone'],
    ['a blank text', '   ', 'Unknown error'],
    ['null', null, 'Unknown error'],
    ['undefined', undefined, 'Unknown error'],
    ['a number', 42, 'Unknown error'],
    ['a boolean', false, 'Unknown error'],
    ['an empty object', {}, 'Unknown error'],
    ['an object with a numeric field only', { code: 7 }, '{"code":7}'],
    [
      'a placeholder message and a real error',
      { message: 'Unknown', error: ' disk full ' },
      'disk full',
    ],
    ['only a placeholder', { message: 'unknown' }, 'unknown'],
    [
      'placeholders only, first wins',
      { message: 'Unknown Error', error: 'unknown' },
      'Unknown Error',
    ],
    ['err on a plain object', { err: 'bad handle' }, 'bad handle'],
    ['reason before details', { reason: 'r', details: 'd' }, 'r'],
    ['the message of a cause', { cause: { message: 'inner' } }, 'inner'],
    ['a text cause', { cause: 'timeout' }, 'timeout'],
    ['a self-referencing object', selfReferencing, 'Unknown error'],
    ['an error object', new Error('Failed to save setting: x'), 'Failed to save setting: x'],
    [
      'an error with an empty message and a text cause',
      new Error('', { cause: 'timeout' }),
      'timeout',
    ],
    ['an error with an empty message and nothing else', new Error(''), 'Unknown error'],
    [
      'an error with err only (not looked at)',
      Object.assign(new Error(''), { err: 'hidden' }),
      'Unknown error',
    ],
    [
      'an error with a placeholder message and details',
      Object.assign(new Error('unknown error'), { details: 'd' }),
      'd',
    ],
  ])('%s', (_case, error, expected) => {
    expect(errorToText(error)).toBe(expected);
  });

  it.each<[unknown]>([[null], [{}], [3], [new Error(' ')]])(
    'gives the fallback for %j',
    (error) => {
      expect(errorToText(error, 'Could not do it')).toBe('Could not do it');
    },
  );
});
