import { defineConfig } from '@playwright/test';
import { availableParallelism } from 'node:os';
import { resolve } from 'node:path';

// Debian's chromium, never a downloaded browser build.
const executablePath = process.env.CHROMIUM_PATH ?? '/usr/bin/chromium';
// Each worker drives a Chromium of its own (browser, renderer and GPU
// processes, the page's own work): one worker for every two processors this
// process may use, counted from its affinity, not the machine's total.
const workers = Math.max(1, Math.floor(availableParallelism() / 2));
const artifacts = resolve(
  process.env.ARTIFACTS_DIR ?? resolve(import.meta.dirname, '..', 'artifacts'),
);

export default defineConfig({
  testDir: 'e2e',
  testMatch: '**/*.e2e.ts',
  globalSetup: './e2e/globalSetup.ts',
  outputDir: resolve(artifacts, 'playwright'),
  fullyParallel: true,
  workers,
  retries: 0,
  timeout: 30_000,
  reporter: [['list']],
  use: {
    viewport: { width: 1200, height: 800 },
    trace: 'retain-on-failure',
    screenshot: 'only-on-failure',
    launchOptions: {
      executablePath,
      // The pages are drawn with their scroll bars, as the program's web view draws them.
      ignoreDefaultArgs: ['--hide-scrollbars'],
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    },
  },
  projects: [{ name: 'chromium', use: { browserName: 'chromium' } }],
});
