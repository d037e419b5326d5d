// Times the library page with 10,000 entries in the fake native side:
//  - page 1 shown after navigating to the library (from the logs page): from
//    the click on the sidebar entry until the 20 rows of page 1 are in the
//    document and a frame has been drawn;
//  - a page change: from the click on Next (or Previous) until the other
//    page's rows are in and a frame has been drawn.
// Target: each under 100 ms.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join, normalize, sep } from 'node:path';

const [webDir, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText);
const { chromium } = createRequire(join(webDir, 'package.json'))('@playwright/test');
const dist = join(webDir, 'dist-fake');
const ENTRIES = 10_000;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png', '.svg': 'image/svg+xml' };
const server = createServer((request, response) => {
  let file = normalize(join(dist, new URL(request.url, 'http://x').pathname));
  if (!file.startsWith(dist + sep) || !statSync(file, { throwIfNoEntry: false })?.isFile()) file = join(dist, 'index.html');
  response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' });
  createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
const page = await browser.newPage({ viewport: { width: 1200, height: 800 } });
await page.addInitScript((count) => {
  window.__vexloFakeSetup = (fake) => fake.seedLibrary(count);
}, ENTRIES);
await page.goto(`${url}/logs`);
await page.waitForSelector('[data-page="logs"]');

/** Clicks `selector` in the page and waits until `done()` holds and a frame is drawn; answers the milliseconds. */
const timeClick = (selector, doneSource) =>
  page.evaluate(
    ([target, source]) =>
      new Promise((resolve) => {
        const done = new Function(`return (${source})`)();
        const start = performance.now();
        const check = () => {
          if (!done()) return false;
          observer.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
          return true;
        };
        const observer = new MutationObserver(check);
        observer.observe(document.body, { childList: true, subtree: true, characterData: true });
        document.querySelector(target).click();
        check();
      }),
    [selector, doneSource],
  );

const firstRow = () => document.querySelector('[data-testid="image-row"] [title]')?.getAttribute('title');
const navigation = [];
const pageChange = [];
for (let round = 0; round < rounds; round++) {
  navigation.push(
    await timeClick(
      'nav button[title="Image Library"]',
      `() => document.querySelectorAll('[data-testid="image-row"]').length === 20 && (${firstRow})() === 'photo_10000.jpg'`,
    ),
  );
  for (const [button, first] of [
    ['Next', 'photo_09980.jpg'],
    ['Previous', 'photo_10000.jpg'],
  ]) {
    const selector = `[data-testid="image-list"] button:nth-of-type(${button === 'Next' ? 2 : 1})`;
    pageChange.push(await timeClick(selector, `() => (${firstRow})() === '${first}'`));
  }
  await page.click('nav button[title="Processing Logs"]');
  await page.waitForSelector('[data-page="logs"]');
}
await browser.close();
server.close();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const report = (label, values) =>
  console.log(
    `  ${label.padEnd(36)} median ${median(values).toFixed(1).padStart(6)} ms  max ${Math.max(...values).toFixed(1).padStart(6)} ms  (target < 100 ms)`,
  );
console.log(`library page with ${ENTRIES} entries, headless Chromium, ${rounds} rounds:`);
report('page 1 after navigation', navigation);
report('page change (Next / Previous)', pageChange);
