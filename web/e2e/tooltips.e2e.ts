import type { Locator, Page } from '@playwright/test';
import en from '../src/i18n/dictionaries/en';
import ja from '../src/i18n/dictionaries/ja';
import zhCn from '../src/i18n/dictionaries/zh-cn';
import { join } from 'node:path';
import { scriptFake } from './fakeSetup';
import { expect, test } from './fixtures';

// The tooltips as a person meets them: the real pointer rests on a button or
// a cut file name until its tooltip shows, in each language.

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

/** The boxes of the elements `scope` finds (a cut text's box ends where it is cut). */
const elementBoxes = (scope: Locator) =>
  scope.evaluateAll((elements) =>
    elements.map((element) => {
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height };
    }),
  );

async function chooseLanguage(page: Page, code: string) {
  await page.locator('nav button[aria-label="Language"]').click();
  await page.locator(`[data-language="${code}"]`).click();
  await expect(page.locator('[data-language]')).toHaveCount(0);
}

/** Rests the pointer on `trigger` until its tooltip shows; answers the tooltip's box. */
async function hoverForTooltip(page: Page, trigger: Locator, text: string) {
  await trigger.scrollIntoViewIfNeeded();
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
  test(`side-bar tooltips stay inside the window and off the labels (${code})`, async ({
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
  });

  // The toolbars speak English in every language; the logs page's follows the language.
  const toolbars: Array<[path: string, entry: string, names: string[]]> = [
    [
      '/library',
      texts.layout.imageLibrary,
      ['Select Folder', 'Select Files', 'Mobile Upload', 'Clear List'],
    ],
    ['/logs', texts.layout.processingLogs, [texts.logs.refresh, texts.logs.clearAll]],
  ];
  for (const [path, entry, names] of toolbars) {
    test(`the ${path} toolbar's tooltips stay inside the window and off their buttons (${code})`, async ({
      page,
    }) => {
      await page.goto('/');
      await page.waitForSelector('[data-testid="image-list"]');
      if (code !== 'en') await chooseLanguage(page, code);
      await page.locator(`nav button[aria-label="${entry}"]`).click();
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
    });
  }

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

// Longer than any text fits in a list row, and with no blank to wrap at.
const LONG_NAME =
  'Nordseekueste_Sommerferien_2024_Familie_Tag3_Sonnenuntergang_am_Leuchtturm_Westerhever_bearbeitet_endgueltige_Fassung_hochaufloesend.jpg';
const FAILURE = 'Failed to open image: no decode delegate for this image format';

/** The library holds three photos (one failed) and the long name; a log of the long name is stored. */
async function openFilledProgram(page: Page) {
  await scriptFake(
    page,
    (fake, { name, failure }) => {
      fake.seedLibrary(3);
      fake.call('update_file_processing_status', {
        filepath: '/seeded/photo_00002.jpg',
        status: 'error',
        error: failure,
      });
      fake.addFolder('/home/ana/Trip', [{ name }]);
      fake.answerFolderPicker('/home/ana/Trip');
      fake.seedLogs({
        logs: [
          {
            id: 1,
            totalFiles: 1,
            processedFiles: 1,
            successfulFiles: 1,
            failedFiles: 0,
            startTime: '2025-03-01T10:00:00.000Z',
            endTime: '2025-03-01T10:00:30.000Z',
            settingsSummary: 'Default',
            createdAt: '2025-03-01 10:01:00',
          },
        ],
        items: [
          {
            id: 1,
            logId: 1,
            filename: name,
            filepath: `/home/ana/Trip/${name}`,
            fileSize: 2_400_000,
            originalWidth: 4000,
            originalHeight: 3000,
            resizeApplied: true,
            watermarkApplied: false,
            outputFormat: 'jpg',
            success: true,
            errorMessage: null,
          },
        ],
      });
    },
    { name: LONG_NAME, failure: FAILURE },
  );
  await page.goto('/');
  await page.waitForSelector('[data-testid="image-list"]');
}

/** No element keeps an HTML title: the web view would show it in a window of its own. */
async function expectNoNativeTooltips(page: Page, where: string) {
  const titled = await page.evaluate(() =>
    [...document.querySelectorAll('[title]')].map((element) => element.outerHTML.slice(0, 120)),
  );
  expect(titled, `elements with a title on the ${where}`).toEqual([]);
}

async function openPage(page: Page, label: string, path: string) {
  await page.locator(`nav button[aria-label="${label}"]`).click();
  await expect(page).toHaveURL(new RegExp(`${path}$`));
}

/**
 * Rests on `trigger`; its tooltip shows `text` inside the window, off the
 * trigger and off the boxes of what `row` holds (not its padding). With
 * `shot`, the window is kept as a screenshot (`shot` names it) while the
 * tooltip shows.
 */
async function expectTooltip(
  page: Page,
  trigger: Locator,
  text: string,
  { row, shot }: { row?: Locator; shot?: string } = {},
) {
  const box = await hoverForTooltip(page, trigger, text);
  if (shot) await page.screenshot({ path: shot });
  await expectInsideWindow(page, box, text);
  const kept = [
    (await trigger.boundingBox())!,
    ...(row ? await elementBoxes(row.locator('*')) : []),
  ];
  for (const other of kept) {
    expect(overlaps(box, other), `${text}'s tooltip over its trigger or row`).toBe(false);
  }
  await restAway(page);
}

for (const [code, texts] of LANGUAGES) {
  test(`the library's cut file names, status icons and buttons show in-page tooltips, and no element has a title (${code})`, async ({
    page,
    artifacts,
  }) => {
    await openFilledProgram(page);
    if (code !== 'en') await chooseLanguage(page, code);

    // The long name is cut in its row and shown whole beside it.
    await page.locator('main button[aria-label="Select Folder"]').click();
    const names = page.getByTestId('file-name');
    await expect(names).toHaveCount(4);
    const longRow = page.getByTestId('image-row').filter({ hasText: 'Nordseekueste' });
    const longName = longRow.getByTestId('file-name');
    expect(
      await longName.evaluate((line) => line.scrollWidth > line.clientWidth),
      'the long name is cut',
    ).toBe(true);
    await expectTooltip(page, longName, LONG_NAME, {
      row: longRow,
      shot: join(artifacts, `tooltip-library-file-name-${code}.png`),
    });
    const failedRow = page.locator(
      '[data-testid="image-row"][data-path="/seeded/photo_00002.jpg"]',
    );
    await expectTooltip(page, failedRow.locator('[data-status="error"]'), FAILURE);
    await expectTooltip(
      page,
      page.locator('main button[aria-label="Edit Settings"]'),
      'Edit Settings',
    );

    // A name that fits repeats nothing.
    const shortName = page.getByTestId('file-name').filter({ hasText: 'photo_00001.jpg' });
    const short = (await shortName.boundingBox())!;
    await page.mouse.move(short.x + 5, short.y + short.height / 2, { steps: 4 });
    await page.waitForTimeout(800);
    await expect(tooltip(page)).toHaveCount(0);
    await expectNoNativeTooltips(page, 'library page');
  });

  test(`the settings page's buttons show in-page tooltips, and no element has a title (${code})`, async ({
    page,
    artifacts,
  }) => {
    await openFilledProgram(page);
    if (code !== 'en') await chooseLanguage(page, code);

    // The Default preset's form open.
    await openPage(page, texts.common.settings, '/settings');
    await page.locator('[data-preset-id] button').first().click();
    await expect(page.getByLabel(texts.settings.outputFolder, { exact: true })).toBeVisible();
    for (const name of [texts.settingsPage.newSetting, texts.settingsPage.clearAll]) {
      await expectTooltip(page, page.locator(`main button[aria-label="${name}"]`), name);
    }
    const presetRow = page.locator('[data-preset-id]').first();
    await expectTooltip(
      page,
      presetRow.locator(`button[aria-label="${texts.settingsPage.deleteSetting}"]`),
      texts.settingsPage.deleteSetting,
      { row: presetRow },
    );
    await expectTooltip(
      page,
      page.locator(`main button[aria-label="${texts.settings.openFolderLocation}"]`),
      texts.settings.openFolderLocation,
      { shot: join(artifacts, `tooltip-settings-pick-button-${code}.png`) },
    );
    await expectNoNativeTooltips(page, 'settings page');
  });

  test(`the logs page's buttons and cut file names show in-page tooltips, and no element has a title (${code})`, async ({
    page,
    artifacts,
  }) => {
    await openFilledProgram(page);
    if (code !== 'en') await chooseLanguage(page, code);

    // The stored log open.
    await openPage(page, texts.layout.processingLogs, '/logs');
    const logRow = page.getByTestId('log-row');
    await expectTooltip(
      page,
      logRow.locator(`button[aria-label="${texts.logs.deleteLog}"]`),
      texts.logs.deleteLog,
      { row: logRow },
    );
    await logRow.getByRole('button').first().click();
    const item = page.getByTestId('log-item');
    await expect(item.getByTestId('file-name')).toHaveText(LONG_NAME);
    await expectTooltip(page, item.getByTestId('file-name'), LONG_NAME, {
      shot: join(artifacts, `tooltip-log-file-name-${code}.png`),
    });
    await expectNoNativeTooltips(page, 'logs page');
  });
}
