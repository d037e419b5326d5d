import { afterEach, describe, expect, it, vi } from 'vitest';
import { translate } from '../i18n/translate';
import { formatDuration, formatLogTime, itemRangeText, readStoredUtc } from './logFormat';

const start = '2025-03-01T10:00:00.000Z';
const after = (milliseconds: number) => new Date(Date.parse(start) + milliseconds).toISOString();

describe('run duration', () => {
  it.each([
    [3_725_000, '1h 2m 5s'],
    [3_600_000, '1h 0m 0s'],
    [60_000, '1m 0s'],
    [59_900, '59s'],
    [0, '0s'],
  ])('%i ms read %s', (milliseconds, text) => {
    expect(formatDuration(start, after(milliseconds))).toBe(text);
  });
});

describe('stored log times', () => {
  afterEach(() => {
    vi.unstubAllEnvs();
  });

  // The stored text has no zone mark and means UTC, whatever the local zone.
  it.each([
    ['Asia/Tokyo', '2025-03-01 22:30:15', [2025, 2, 2, 7, 30, 15]],
    ['America/New_York', '2025-03-01 02:00:00', [2025, 1, 28, 21, 0, 0]],
  ])(
    'in %s, %s is read as UTC',
    (timeZone, stored, [year, month, day, hours, minutes, seconds]) => {
      vi.stubEnv('TZ', timeZone);
      const date = readStoredUtc(stored);
      expect([
        date.getFullYear(),
        date.getMonth(),
        date.getDate(),
        date.getHours(),
        date.getMinutes(),
        date.getSeconds(),
      ]).toEqual([year, month, day, hours, minutes, seconds]);
      expect(formatLogTime(stored)).toBe(date.toLocaleString());
    },
  );

  it('reads a time with its own zone mark as it says, and shows an unreadable one as stored', () => {
    expect(readStoredUtc('2025-03-01T10:00:00+02:00').toISOString()).toBe(
      '2025-03-01T08:00:00.000Z',
    );
    expect(formatLogTime('yesterday')).toBe('yesterday');
    expect(formatLogTime(undefined)).toBe('');
  });
});

describe('item range', () => {
  it.each([
    ['en', 1, 45, 'Showing 1-20 of 45'],
    ['en', 2, 45, 'Showing 21-40 of 45'],
    ['en', 3, 45, 'Showing 41-45 of 45'],
    ['en', 1, 20, 'Showing 1-20 of 20'],
    ['en', 1, 0, '0'],
    ['zh-cn', 1, 45, '显示 1-20 共 45'],
    ['ja', 3, 45, '表示 41-45 件中 45'],
  ])('%s, page %i of %i items: %s', (language, page, count, text) => {
    expect(itemRangeText((key) => translate(language, key), page, count)).toBe(text);
  });
});
