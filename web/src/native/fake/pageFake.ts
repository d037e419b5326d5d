import type { VexloIpc } from '../ipc';
import { createFakeBackend, type FakeControls } from './fakeBackend';
import { createFakeIpc } from './fakeIpc';

declare global {
  interface Window {
    /** The controls of the page's fake, for browser tests. */
    __VEXLO_FAKE__?: FakeControls;
    /** Set by a browser test before the page loads; runs once the fake exists, before any call. */
    __VEXLO_FAKE_SETUP__?: (fake: FakeControls) => void;
  }
}

/** The fake that a page outside the shell talks to, open to browser tests. */
export function createPageFake(): VexloIpc {
  const backend = createFakeBackend();
  window.__VEXLO_FAKE__ = backend.controls;
  window.__VEXLO_FAKE_SETUP__?.(backend.controls);
  return createFakeIpc(backend);
}
