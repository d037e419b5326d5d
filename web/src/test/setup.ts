import '@testing-library/jest-dom/vitest';
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
import { connectBridge } from '../native/bridge';
import { createPageFakeIpc } from '../testing/fake/pageFake';

// Pages rendered whole in a test talk to the in-memory native side.
connectBridge(createPageFakeIpc());

afterEach(() => {
  cleanup();
  localStorage.clear();
});
