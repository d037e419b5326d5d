import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { translate } from '../i18n/translate';
import { newestFirst } from './presetOrder';
import { relativeUpdateTime } from './relativeTime';

const NOW = new Date('2026-03-05T12:00:00Z');
const before = (ms: number) => new Date(NOW.getTime() - ms).toISOString().replace('Z', '+00:00');
const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
});
afterEach(() => vi.useRealTimers());

describe('relative update time', () => {
  const english = (key: string) => translate('en', key);

  it.each([
    [0, 'Just now'],
    [MINUTE - 1, 'Just now'],
    [-5 * MINUTE, 'Just now'],
    [MINUTE, '1m ago'],
    [HOUR - 1, '59m ago'],
    [HOUR, '1h ago'],
    [DAY - 1, '23h ago'],
    [DAY, '1d ago'],
    [7 * DAY - 1, '6d ago'],
  ])('%i ms ago reads %s', (elapsed, text) => {
    expect(relativeUpdateTime(before(elapsed), english)).toBe(text);
  });

  it('gives the en-US date from a week on, whatever the language', () => {
    const japanese = (key: string) => translate('ja', key);
    const expected = new Date(before(7 * DAY)).toLocaleString('en-US', {
      year: 'numeric',
      month: 'short',
      day: 'numeric',
      hour: '2-digit',
      minute: '2-digit',
    });
    expect(expected).toMatch(/^Feb 26, 2026, \d\d:\d\d [AP]M$/);
    expect(relativeUpdateTime(before(7 * DAY), english)).toBe(expected);
    expect(relativeUpdateTime(before(7 * DAY), japanese)).toBe(expected);
  });

  it.each([
    ['en', '3m ago'],
    ['ja', translate('ja', 'common.minutesAgo').replace('{{minutes}}', '3')],
    ['zh-cn', translate('zh-cn', 'common.minutesAgo').replace('{{minutes}}', '3')],
  ])('fills the number into the %s text', (language, text) => {
    expect(text).not.toContain('{{');
    expect(relativeUpdateTime(before(3 * MINUTE), (key) => translate(language, key))).toBe(text);
  });

  it('names an empty time and one that is no date', () => {
    expect(relativeUpdateTime('', english)).toBe('Unknown');
    expect(relativeUpdateTime('yesterday-ish', english)).toBe('Invalid Date');
  });
});

describe('preset order', () => {
  it('puts the newest update first and unreadable times last', () => {
    const rows = [
      { id: 1, updatedAt: '2026-03-01T00:00:00+00:00' },
      { id: 2, updatedAt: 'garbage' },
      { id: 3, updatedAt: '2026-03-04T00:00:00.5+00:00' },
      { id: 4, updatedAt: '2026-03-02T00:00:00Z' },
    ];
    expect(newestFirst(rows).map((row) => row.id)).toEqual([3, 4, 1, 2]);
  });
});
