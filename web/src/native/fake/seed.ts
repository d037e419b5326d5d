import type { LogSeed } from './logs';

/**
 * What the in-page fake holds when it starts. Browser tests set it from an
 * init script, before the page's own script runs; the shell never does.
 */
export type FakeSeed = { logs?: LogSeed };

declare global {
  interface Window {
    __VEXLO_FAKE_SEED__?: FakeSeed;
  }
}

export function readFakeSeed(): FakeSeed {
  return (typeof window !== 'undefined' && window.__VEXLO_FAKE_SEED__) || {};
}
