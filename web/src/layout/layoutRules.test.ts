import { describe, expect, it } from 'vitest';
import { platformFromUserAgent } from './platform';
import { sectionFromPath } from './section';

describe('sectionFromPath', () => {
  it.each([
    ['/', 'library'],
    ['/library', 'library'],
    ['/settings', 'settings'],
    ['/settings/anything', 'settings'],
    ['/logs', 'logs'],
    ['/nowhere', 'library'],
  ])('%s belongs to %s', (path, section) => {
    expect(sectionFromPath(path)).toBe(section);
  });
});

describe('platformFromUserAgent', () => {
  it.each([
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'windows'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', 'macos'],
    ['Mozilla/5.0 (X11; Linux x86_64)', 'linux'],
    ['Darwin mac and win', 'macos'],
  ])('%s is %s', (agent, platform) => {
    expect(platformFromUserAgent(agent)).toBe(platform);
  });
});
