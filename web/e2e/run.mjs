import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './browser.mjs';
import { runAll } from './harness.mjs';
import { serveDist } from './staticServer.mjs';
import './dist.e2e.mjs';
import './frame.e2e.mjs';
import './shell.e2e.mjs';
import './screens.e2e.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const dist = resolve(here, '..', 'dist');
const artifacts = resolve(process.env.ARTIFACTS_DIR ?? join(here, '..', '..', 'artifacts'));
mkdirSync(artifacts, { recursive: true });

const server = await serveDist(dist);
const browser = await launchBrowser();
const pages = [];
let failed = 1;
try {
  failed = await runAll({
    dist,
    url: server.url,
    artifacts,
    // Each test gets a fresh page with empty local storage.
    newPage: async () => {
      for (const page of pages.splice(0)) await page.close();
      const page = await browser.context.newPage();
      pages.push(page);
      await page.goto(`${server.url}/splashscreen.html`);
      await page.evaluate(() => localStorage.clear());
      return page;
    },
  });
} finally {
  await browser.close();
  await server.close();
}
process.exit(failed === 0 ? 0 : 1);
