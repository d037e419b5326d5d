import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { expect, expectEqual, test } from './harness.mjs';

test('dist holds exactly the start page, splash page, one script, one style sheet, logo and icons', async ({ dist }) => {
  const top = readdirSync(dist).sort();
  expectEqual(top, ['assets', 'index.html', 'logo.png', 'splashscreen.html', 'vexlo-icon.svg', 'vexlo-mark.svg'], 'dist');
  const assets = readdirSync(join(dist, 'assets'));
  expectEqual(assets.length, 2, 'files under assets');
  expect(assets.some((name) => /^index-[\w-]+\.js$/.test(name)), 'one hashed script');
  expect(assets.some((name) => /^index-[\w-]+\.css$/.test(name)), 'one hashed style sheet');
});

test('the start page loads the script and style sheet it names', async ({ newPage, url }) => {
  const page = await newPage();
  const failures = [];
  page.on('requestfailed', (request) => failures.push(request.url()));
  page.on('pageerror', (error) => failures.push(String(error)));
  await page.goto(`${url}/`);
  await page.waitForSelector('nav');
  const head = await page.evaluate(() =>
    [...document.head.children].map((node) => node.outerHTML.replace(/-[\w-]{8}\.(js|css)/, '-HASH.$1')),
  );
  expectEqual(
    head,
    [
      '<meta charset="UTF-8">',
      '<link rel="icon" type="image/svg+xml" href="/vexlo-icon.svg">',
      '<meta name="viewport" content="width=device-width, initial-scale=1.0">',
      '<title>Vexlo</title>',
      '<script type="module" crossorigin="" src="/assets/index-HASH.js"></script>',
      '<link rel="stylesheet" crossorigin="" href="/assets/index-HASH.css">',
    ],
    'start page head',
  );
  expectEqual(failures, [], 'failed requests and page errors');
});
