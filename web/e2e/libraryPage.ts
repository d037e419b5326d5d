import type { Page } from '@playwright/test';
import type { FakeControl } from '../src/testing/fake/fakeControl';
import { scriptFake } from './fakeSetup';

/**
 * Opens the library page on the in-page fake of the native side. `setup` runs
 * in the page before its first command, with the fake's control and `arg`.
 */
export async function openLibrary<A>(
  page: Page,
  setup?: (fake: FakeControl, arg: A) => void,
  arg?: A,
) {
  if (setup) await scriptFake(page, setup, arg);
  await page.goto('/');
  await waitForList(page);
}

/** Waits until the page has left its loading state. */
export const waitForList = (page: Page) => page.waitForSelector('[data-testid="image-list"]');

/** The shown rows' file names, in order. */
export const rowNames = (page: Page) =>
  page.$$eval('[data-testid="image-row"]', (rows) =>
    rows.map((row) => row.querySelector('[data-testid="file-name"]')!.textContent),
  );

/** The commands the page sent to the fake, by name. */
export const fakeCalls = (page: Page, cmd: string) =>
  page.evaluate((name) => window.__vexloFake!.calls.filter((call) => call.cmd === name), cmd);

export { toast } from './toasts';
