import type { Locator, Page } from '@playwright/test';
import en from '../src/i18n/dictionaries/en';
import ja from '../src/i18n/dictionaries/ja';
import zhCn from '../src/i18n/dictionaries/zh-cn';
import { expect, test } from './fixtures';

// The side bar's and the toolbars' tooltips as a person meets them: the real
// pointer rests on a button until its tooltip shows, in each language.

type Box = { x: number; y: number; width: number; height: number };

const LANGUAGES = [
  ['en', en],
  ['zh-cn', zhCn],
  ['ja', ja],
] as const;

const tooltip = (page: Page) => page.getByRole('tooltip');

const overlaps = (a: Box, b: Box) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

/** The boxes of the texts inside `scope` (its glyphs, not the buttons around them). */
const textBoxes = (scope: Locator) =>
  scope.evaluateAll((elements) =>
    elements.flatMap((element) => {
      const range = document.createRange();
      range.selectNodeContents(element);
      return [...range.getClientRects()]
        .filter((rect) => rect.width > 0)
        .map(({ x, y, width, height }) => ({ x, y, width, height }));
    }),
  );

async function chooseLanguage(page: Page, code: string) {
  await page.locator('nav button[aria-label="Language"]').click();
  await page.locator(`[data-language="${code}"]`).click();
  await expect(page.locator('[data-language]')).toHaveCount(0);
}

/** Rests the pointer on `trigger` until its tooltip shows; answers the tooltip's box. */
async function hoverForTooltip(page: Page, trigger: Locator, text: string) {
  const box = (await trigger.boundingBox())!;
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 4 });
  await expect(tooltip(page)).toHaveText(text);
  return (await tooltip(page).boundingBox())!;
}

async function expectInsideWindow(page: Page, box: Box, what: string) {
  const viewport = page.viewportSize()!;
  expect(box.x, `${what}: left edge`).toBeGreaterThanOrEqual(0);
  expect(box.y, `${what}: top edge`).toBeGreaterThanOrEqual(0);
  expect(box.x + box.width, `${what}: right edge`).toBeLessThanOrEqual(viewport.width);
  expect(box.y + box.height, `${what}: bottom edge`).toBeLessThanOrEqual(viewport.height);
}

/** Moves the pointer off every button; the tooltip goes. */
async function restAway(page: Page) {
  await page.mouse.move(700, 500);
  await expect(tooltip(page)).toHaveCount(0);
}

for (const [code, texts] of LANGUAGES) {
  test(`side-bar and toolbar tooltips stay inside the window and off the labels (${code})`, async ({
    page,
  }) => {
    await page.goto('/');
    await page.waitForSelector('[data-testid="image-list"]');
    if (code !== 'en') await chooseLanguage(page, code);

    const labels = textBoxes(page.locator('nav button > span'));
    const sidebar = [
      texts.layout.imageLibrary,
      texts.common.settings,
      texts.layout.processingLogs,
      texts.common.language,
      texts.common.about,
    ];
    for (const name of sidebar) {
      const box = await hoverForTooltip(
        page,
        page.locator(`nav button[aria-label="${name}"]`),
        name,
      );
      await expectInsideWindow(page, box, name);
      for (const label of await labels) {
        expect(overlaps(box, label), `${name}'s tooltip over a side-bar label`).toBe(false);
      }
      await restAway(page);
    }

    // The toolbars speak English in every language; the logs page's follows the language.
    const toolbars: Array<[path: string, names: string[]]> = [
      ['/library', ['Select Folder', 'Select Files', 'Mobile Upload', 'Clear List']],
      ['/logs', [texts.logs.refresh, texts.logs.clearAll]],
    ];
    for (const [path, names] of toolbars) {
      await page
        .locator(
          `nav button[aria-label="${path === '/logs' ? texts.layout.processingLogs : texts.layout.imageLibrary}"]`,
        )
        .click();
      await expect(page).toHaveURL(new RegExp(`${path}$`));
      for (const name of names) {
        const trigger = page.locator(`main button[aria-label="${name}"]`);
        const box = await hoverForTooltip(page, trigger, name);
        await expectInsideWindow(page, box, name);
        expect(
          overlaps(box, (await trigger.boundingBox())!),
          `${name}'s tooltip over its button`,
        ).toBe(false);
        await restAway(page);
      }
    }
  });

  test(`the language menu is not covered by the language tooltip (${code})`, async ({ page }) => {
    await page.goto('/');
    await page.waitForSelector('nav');
    if (code !== 'en') await chooseLanguage(page, code);
    const trigger = page.locator(`nav button[aria-label="${texts.common.language}"]`);
    const entries = page.locator('[data-language] > span:first-child');

    /** Longer than the tooltip's delay: no tooltip lies over the open menu's names. */
    async function expectMenuUncovered(how: string) {
      await expect(entries).toHaveCount(3);
      await page.waitForTimeout(800);
      const names = await textBoxes(entries);
      for (const tip of await tooltip(page).all()) {
        const box = (await tip.boundingBox())!;
        for (const name of names)
          expect(overlaps(box, name), `tooltip over a language (${how})`).toBe(false);
      }
    }

    // With the pointer: it rests on the entry until the tooltip shows, then clicks.
    await hoverForTooltip(page, trigger, texts.common.language);
    await page.mouse.down();
    await page.mouse.up();
    await expectMenuUncovered('pointer');

    // With the keyboard, on the page loaded anew: Tab to the entry shows the
    // tooltip, Enter opens the menu.
    await page.reload();
    await page.waitForSelector('nav');
    for (let presses = 0; presses < 10; presses++) {
      await page.keyboard.press('Tab');
      if (await trigger.evaluate((button) => button === document.activeElement)) break;
    }
    await expect(tooltip(page)).toHaveText(texts.common.language);
    await page.keyboard.press('Enter');
    await expectMenuUncovered('keyboard');
  });
}
