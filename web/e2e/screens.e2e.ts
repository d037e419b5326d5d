import { join } from 'node:path';
import { fakeShellScript } from './fakeShell';
import { expect, test } from './fixtures';

test('screenshots of the library route and the About dialog', async ({ page, artifacts }) => {
  await page.addInitScript(fakeShellScript);
  await page.goto(`/library`);
  await page.waitForSelector('[data-testid="title-bar"]');
  await page.screenshot({ path: join(artifacts, 'web-library.png') });
  await page.click('nav button[aria-label="About"]');
  await page.waitForSelector('[role="dialog"] img');
  await page.waitForFunction(
    () => document.querySelector<HTMLImageElement>('[role="dialog"] img')!.complete,
  );
  await page.screenshot({ path: join(artifacts, 'web-about.png') });
});

test('the splash page is opaque, shows only its texts, and fades out on the class', async ({
  page,
  artifacts,
}) => {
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

  // The fade is read from the running transition itself, not from samples of
  // the opacity at wall-clock moments, which a loaded machine may miss.
  const fade = await page.evaluate(() => {
    document.documentElement.classList.add('vexlo-splash-fade-out');
    return document
      .getAnimations()
      .filter((animation) => animation instanceof CSSTransition)
      .map((transition) => ({
        property: transition.transitionProperty,
        duration: transition.effect?.getTiming().duration,
      }));
  });
  expect(fade, 'one opacity transition of 250 ms').toEqual([
    { property: 'opacity', duration: 250 },
  ]);
  await expect.poll(opacity, { message: 'opacity at the end of the fade' }).toBe('0');
});
