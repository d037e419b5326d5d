import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { expect, test } from './fixtures';

test('dist holds exactly the start page, splash page, one script, one style sheet, logo and icons', async ({
  dist,
}) => {
  const top = readdirSync(dist).sort();
  expect(top).toEqual([
    'assets',
    'index.html',
    'logo.png',
    'splashscreen.html',
    'vexlo-icon.svg',
    'vexlo-mark.svg',
  ]);
  const assets = readdirSync(join(dist, 'assets'));
  expect(assets).toHaveLength(2);
  expect(
    assets.some((name) => /^index-[\w-]+\.js$/.test(name)),
    'one hashed script',
  ).toBe(true);
  expect(
    assets.some((name) => /^index-[\w-]+\.css$/.test(name)),
    'one hashed style sheet',
  ).toBe(true);
});

test('the start page loads the script and style sheet it names', async ({ page }) => {
  const failures: string[] = [];
  page.on('requestfailed', (request) => failures.push(request.url()));
  page.on('pageerror', (error) => failures.push(String(error)));
  await page.goto('/');
  await page.waitForSelector('nav');
  const head = await page.evaluate(() =>
    [...document.head.children].map((node) =>
      node.outerHTML.replace(/-[\w-]{8}\.(js|css)/, '-HASH.$1'),
    ),
  );
  expect(head).toEqual([
    '<meta charset="UTF-8">',
    '<link rel="icon" type="image/svg+xml" href="/vexlo-icon.svg">',
    '<meta name="viewport" content="width=device-width, initial-scale=1.0">',
    '<title>Vexlo</title>',
    '<script type="module" crossorigin="" src="/assets/index-HASH.js"></script>',
    '<link rel="stylesheet" crossorigin="" href="/assets/index-HASH.css">',
  ]);
  expect(failures).toEqual([]);
});
