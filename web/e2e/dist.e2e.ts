import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fakeShellScript } from './fakeShell';
import { expect, test } from './fixtures';

const scriptOf = (folder: string) => {
  const name = readdirSync(join(folder, 'assets')).find((file) => file.endsWith('.js'))!;
  return readFileSync(join(folder, 'assets', name), 'utf8');
};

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

test('the product script holds no stand-in of the native side', async ({ dist }) => {
  const product = scriptOf(dist);
  const fake = scriptOf(resolve(dist, '..', 'dist-fake'));
  // Names only the in-memory native side and its test hooks use.
  for (const marker of ['__vexloFake', 'seedLibrary', 'answerFolderPicker', 'uploadFromPhone']) {
    expect(fake.includes(marker), `the browser-test build holds ${marker}`).toBe(true);
    expect(product.includes(marker), `the product holds ${marker}`).toBe(false);
  }
});

test('in the shell the product start page loads the script and style sheet it names', async ({
  page,
  productUrl,
}) => {
  const failures: string[] = [];
  page.on('requestfailed', (request) => failures.push(request.url()));
  page.on('pageerror', (error) => failures.push(String(error)));
  await page.addInitScript(fakeShellScript);
  await page.goto(productUrl);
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

test('without the shell the product shows one error page, in the chosen language', async ({
  page,
  productUrl,
}) => {
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const cases = [
    ['en', 'Vexlo could not start', 'Close Vexlo and start it again'],
    ['ja', 'Vexloを起動できませんでした', 'Vexloを閉じて再起動してください'],
    ['zh-cn', 'Vexlo 无法启动', '请关闭 Vexlo 后重新启动'],
  ];
  for (const [language, title, advice] of cases) {
    await page.goto(`${productUrl}/settings`);
    await page.evaluate(
      (code) => localStorage.setItem('tolvane-settings', JSON.stringify({ language: code })),
      language,
    );
    await page.reload();
    const alert = page.getByRole('alert');
    await expect(alert.getByRole('heading')).toHaveText(title);
    await expect(alert).toContainText(advice);
    await expect(page.locator('nav, [data-page="settings"], input, button')).toHaveCount(0);
  }
  expect(errors).toEqual([]);
});
