import type { Page } from '@playwright/test';
import type { FakeControl } from '../src/testing/fake/fakeControl';

declare global {
  interface Window {
    __vexloFake?: FakeControl;
    __vexloFakeSetup?: (fake: FakeControl) => void;
  }
}

/**
 * Has `setup` run in the page, with the in-page fake's control and `arg`,
 * before the page's first command. Call it before the page is opened.
 */
export async function scriptFake<A>(
  page: Page,
  setup: (fake: FakeControl, arg: A) => void,
  arg?: A,
) {
  await page.addInitScript(
    ([source, value]) => {
      // The setup function travels as text: init scripts take serialisable data only.
      const run = new Function('fake', 'arg', `(${source})(fake, arg)`) as (
        fake: FakeControl,
        arg: unknown,
      ) => void;
      window.__vexloFakeSetup = (fake) => run(fake, value);
    },
    [setup.toString(), arg ?? null] as const,
  );
}

/** Runs a command on the fake directly, as the page would, and gives its answer. */
export const fakeCall = <T>(page: Page, cmd: string, args: Record<string, unknown> = {}) =>
  page.evaluate(([name, values]) => window.__vexloFake!.call(name, values), [
    cmd,
    args,
  ] as const) as Promise<T>;
