import { test as base, expect } from '@playwright/test';
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';

type Fixtures = {
  /** Folder for screenshots that outlive the run (artifacts/). */
  artifacts: string;
  /** The product's built dist/ folder, which the shell embeds. */
  dist: string;
  /** Address of the product build (no stand-in native side); pages use baseURL's build. */
  productUrl: string;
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
  productUrl: async ({}, use) => use(process.env.VEXLO_E2E_PRODUCT_URL!),
});

export { expect };
