import type { VexloIpc } from '../../native/ipc';
import { createFakeBackend } from './fakeBackend';
import type { FakeControl } from './fakeControl';
import { createFakeIpc } from './fakeIpc';

declare global {
  interface Window {
    /** The running fake, for tests and benchmarks in a browser. */
    __vexloFake?: FakeControl;
    /** Set before the page loads (an init script) to fill the fake before the first command. */
    __vexloFakeSetup?: (fake: FakeControl) => void;
  }
}

/** The fake native side of a page outside the shell, reachable from tests as window.__vexloFake. */
export function createPageFakeIpc(): VexloIpc {
  const backend = createFakeBackend();
  window.__vexloFakeSetup?.(backend.control);
  window.__vexloFake = backend.control;
  return createFakeIpc(backend);
}
