import { join } from 'node:path';
import { fakeShellScript } from './fakeShell.mjs';
import { expect, expectEqual, test } from './harness.mjs';

test('screenshots of the library route and the About dialog', async ({ newPage, url, artifacts }) => {
  const page = await newPage();
  await page.addInitScript(fakeShellScript);
  await page.goto(`${url}/library`);
  await page.waitForSelector('[data-testid="title-bar"]');
  await page.screenshot({ path: join(artifacts, 'web-library.png') });
  await page.click('nav button[title="About"]');
  await page.waitForSelector('[role="dialog"] img');
  await page.waitForFunction(() => document.querySelector('[role="dialog"] img').complete);
  await page.screenshot({ path: join(artifacts, 'web-about.png') });
});

test('the splash page is opaque, shows only its texts, and fades out on the class', async ({ newPage, url, artifacts }) => {
  const page = await newPage();
  await page.setViewportSize({ width: 520, height: 360 });
  await page.goto(`${url}/splashscreen.html`);
  await page.waitForFunction(() => document.querySelector('.logo').complete);
  const opacity = () => page.evaluate(() => getComputedStyle(document.documentElement).opacity);
  expectEqual(await opacity(), '1', 'opacity at first');
  const text = await page.evaluate(() => document.body.innerText.split('\n').filter(Boolean));
  expectEqual(text, ['Vexlo', 'Version 5.0.1', 'Bulk image tools, made simple'], 'splash texts');
  expectEqual(await page.getAttribute('img.logo', 'alt'), 'Vexlo Logo', 'logo text');
  expectEqual(await page.$$eval('.dots .dot', (dots) => dots.length), 3, 'dots');
  await page.waitForTimeout(900);
  await page.screenshot({ path: join(artifacts, 'web-splash.png') });

  await page.evaluate(() => document.documentElement.classList.add('vexlo-splash-fade-out'));
  await page.waitForTimeout(120);
  const midway = Number(await opacity());
  expect(midway > 0 && midway < 1, `fading over time (opacity ${midway} after 120 ms)`);
  await page.waitForTimeout(250);
  expectEqual(await opacity(), '0', 'opacity after 250 ms');
});
