import { fillPlaceholder } from '../i18n/fillPlaceholder';

const MINUTE = 60_000;
const HOUR = 3_600_000;
const DAY = 86_400_000;

/**
 * "Just now", "5m ago", "3h ago", "2d ago", or the date itself after a week
 * (always in the en-US form). Computed when drawn; it does not tick.
 */
export function relativeUpdateTime(
  time: string,
  t: (key: string) => string,
  now = Date.now(),
): string {
  if (!time) return t('common.unknown');
  try {
    const date = new Date(time);
    if (Number.isNaN(date.getTime())) return t('common.invalidDate');
    const elapsed = now - date.getTime();
    const minutes = Math.floor(elapsed / MINUTE);
    const hours = Math.floor(elapsed / HOUR);
    const days = Math.floor(elapsed / DAY);
    if (minutes < 1) return t('common.justNow');
    if (minutes < 60) return fillPlaceholder(t('common.minutesAgo'), '{{minutes}}', minutes);
    if (hours < 24) return fillPlaceholder(t('common.hoursAgo'), '{{hours}}', hours);
    if (days < 7) return fillPlaceholder(t('common.daysAgo'), '{{days}}', days);
    return date.toLocaleString('en-US', {
      year: 'numeric',
      month: 'short',
      day: 'numeric',
      hour: '2-digit',
      minute: '2-digit',
    });
  } catch {
    return t('common.invalidDate');
  }
}
