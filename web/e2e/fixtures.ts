import { test as base, expect } from '@playwright/test';
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';

type Fixtures = {
  /** Folder for screenshots that outlive the run (artifacts/). */
  artifacts: string;
  /** The built dist/ folder under test. */
  dist: string;
};

export const test = base.extend<Fixtures>({
  baseURL: async ({}, use) => use(process.env.VEXLO_E2E_URL),
  artifacts: async ({}, use) => {
    const folder = resolve(
      process.env.ARTIFACTS_DIR ?? resolve(import.meta.dirname, '..', '..', 'artifacts'),
    );
    mkdirSync(folder, { recursive: true });
    await use(folder);
  },
  dist: async ({}, use) =>
    use(process.env.VEXLO_E2E_DIST ?? resolve(import.meta.dirname, '..', 'dist')),
});

export { expect };
