import { join } from 'node:path';
import { fakeShellScript } from './fakeShell';
import { expect, test } from './fixtures';

test('screenshots of the library route and the About dialog', async ({ page, artifacts }) => {
  await page.addInitScript(fakeShellScript);
  await page.goto(`/library`);
  await page.waitForSelector('[data-testid="title-bar"]');
  await page.screenshot({ path: join(artifacts, 'web-library.png') });
  await page.click('nav button[title="About"]');
  await page.waitForSelector('[role="dialog"] img');
  await page.waitForFunction(() => document.querySelector<HTMLImageElement>('[role="dialog"] img')!.complete);
  await page.screenshot({ path: join(artifacts, 'web-about.png') });
});

test('the splash page is opaque, shows only its texts, and fades out on the class', async ({ page, artifacts }) => {
  await page.setViewportSize({ width: 520, height: 360 });
  await page.goto(`/splashscreen.html`);
  await page.waitForFunction(() => document.querySelector<HTMLImageElement>('.logo')!.complete);
  const opacity = () => page.evaluate(() => getComputedStyle(document.documentElement).opacity);
  expect(await opacity(), 'opacity at first').toEqual('1');
  const text = await page.evaluate(() => document.body.innerText.split('\n').filter(Boolean));
  expect(text, 'splash texts').toEqual(['Vexlo', 'Version 5.0.1', 'Bulk image tools, made simple']);
  expect(await page.getAttribute('img.logo', 'alt'), 'logo text').toEqual('Vexlo Logo');
  expect(await page.$$eval('.dots .dot', (dots) => dots.length), 'dots').toEqual(3);
  await page.waitForTimeout(900);
  await page.screenshot({ path: join(artifacts, 'web-splash.png') });

  await page.evaluate(() => document.documentElement.classList.add('vexlo-splash-fade-out'));
  await page.waitForTimeout(120);
  const midway = Number(await opacity());
  expect(midway > 0 && midway < 1, `fading over time (opacity ${midway} after 120 ms)`).toBe(true);
  await page.waitForTimeout(250);
  expect(await opacity(), 'opacity after 250 ms').toEqual('0');
});
