import type { Locator, Page } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import type { FakeControl } from '../src/testing/fake/fakeControl';
import type { LogSeed } from '../src/testing/fake/logs';
import { scriptFake } from './fakeSetup';
import { expect, test } from './fixtures';

// The lists and the information box with long values, measured from their
// glyphs the way the desktop scenarios measure the real web view: on every
// line of a row the pieces keep a gap and stay inside their boxes, with the
// list's scroll bar and without, at the default and the smallest window.
const rowFitProblems = readFileSync(
  resolve(import.meta.dirname, '..', '..', 'tests', 'desktop_e2e', 'pages', 'row_fit.js'),
  'utf8',
);

const WINDOWS = [
  ['default window', { width: 1200, height: 800 }],
  ['smallest window', { width: 1000, height: 600 }],
] as const;

const GB = 1024 ** 3;
const MB = 1024 ** 2;
const LONG_NAME = 'Nordseekueste_Panorama_Sonnenuntergang_Abzug_final.jpg';
const PICKED_PRESET = 'Web 1920 Mark Studio';
const LONG_PRESET = 'Web 1920 Mark Studio, Abzüge für die Galerie am Hafen, Sommer 2025';

/** The values that fill a row: photos of today's cameras, panoramas, the widest figures. */
const ENTRIES = [
  { name: 'pano_12000.png', width: 12000, height: 8000, size: 1.5 * GB },
  { name: 'huge_99999.jpg', width: 99999, height: 99999, size: 999.9 * GB },
  { name: LONG_NAME, width: 6000, height: 4000, size: 91.7 * 1024 },
  { name: 'camera_12mp.jpg', width: 4000, height: 3000, size: 3.2 * MB },
  { name: 'camera_24mp.jpg', width: 6000, height: 4000, size: 1023.9 * MB },
  // The widest figures of all: the size has no room beside them.
  { name: 'widest.tif', width: 99999, height: 99999, size: 1023.9 * GB },
];
/** The one figure of a row that cannot be shown whole. */
const CUT_FIGURE = '1023.9 GB';
// One page of 20 rows, which scrolls, and a second of three, which does not.
const ENTRY_COUNT = 20 + 3;

type Seed = { entries: typeof ENTRIES; count: number; presets: string[]; logs: LogSeed };

const log = (id: number, total: number, failed: number) => ({
  id,
  totalFiles: total,
  processedFiles: total,
  successfulFiles: total - failed,
  failedFiles: failed,
  startTime: '2026-01-01T10:00:00.000Z',
  endTime: '2026-01-01T13:25:07.000Z',
  settingsSummary: 'Resize 1920x1080, Format: JPG',
  createdAt: `2026-01-${String(id).padStart(2, '0')} 10:00:00`,
});

const SEED: Seed = {
  entries: ENTRIES,
  count: ENTRY_COUNT,
  // Enough presets and runs that their lists scroll in the smallest window only.
  presets: [
    PICKED_PRESET,
    LONG_PRESET,
    'Web 800',
    'Print A4',
    'Print A3',
    'Archive TIFF',
    'Social Square',
    'Thumbnails',
  ],
  logs: {
    logs: [
      log(1, 12, 0),
      log(2, 350, 12),
      log(3, 99999, 99999),
      ...[4, 5, 6, 7, 8, 9, 10, 11].map((id) => log(id, 24, 1)),
    ],
    items: ENTRIES.map((entry, index) => ({
      logId: 3,
      filename: entry.name,
      filepath: `/photos/${entry.name}`,
      fileSize: Math.round(entry.size),
      originalWidth: entry.width,
      originalHeight: entry.height,
      resizeApplied: true,
      watermarkApplied: index % 2 === 0,
      outputFormat: 'jpeg',
      success: true,
    })),
  },
};

function fill(fake: FakeControl, seed: Seed) {
  const files = Array.from({ length: seed.count }, (_, index) => {
    const entry = seed.entries[index % seed.entries.length];
    const name = index < seed.entries.length ? entry.name : `${index}_${entry.name}`;
    return { ...entry, name, size: Math.round(entry.size) };
  });
  fake.addFolder('/photos', files);
  const items = files.map((file) => ({
    filename: file.name,
    filepath: `/photos/${file.name}`,
    width: file.width,
    height: file.height,
    size: file.size,
    format: file.name.slice(file.name.lastIndexOf('.') + 1),
    file_created_at: '2026-01-01T00:00:00.000Z',
    thumbnail_name: '',
    processing_status: 'pending',
  }));
  fake.call('save_file_items', { items });
  const base = fake.call('get_setting_detail', { settingId: 1 }) as Record<string, unknown>;
  for (const name of seed.presets) {
    fake.call('save_setting', {
      setting: { ...base, id: null, name, description: `${name}: JPG, 1920 px, mark bottom right` },
    });
  }
  fake.seedLogs(seed.logs);
}

async function open(page: Page, code: string) {
  await page.addInitScript(
    (language) => localStorage.setItem('tolvane-settings', JSON.stringify({ language })),
    code,
  );
  await scriptFake(page, fill, SEED);
  await page.goto('/');
  await expect(page.getByTestId('image-row')).toHaveCount(20);
}

const measure = (page: Page) =>
  page.evaluate((body) => new Function(body)() as string[], rowFitProblems);

/** Whether the list's box scrolls, so its scroll bar takes part of the rows' width. */
const scrolls = (list: Locator) =>
  list.evaluate((element) => {
    const scroller = element.matches('.custom-scrollbar')
      ? element
      : element.querySelector('.custom-scrollbar')!;
    return scroller.scrollHeight > scroller.clientHeight;
  });

/** A click of the real mouse in the middle of `target`. */
async function click(page: Page, target: Locator) {
  await target.scrollIntoViewIfNeeded();
  const box = (await target.boundingBox())!;
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

/** Rests the real pointer on `target` until the page's tooltip shows; its text. */
async function tooltipOf(page: Page, target: Locator) {
  await target.scrollIntoViewIfNeeded();
  const box = (await target.boundingBox())!;
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 4 });
  const tip = page.getByRole('tooltip');
  await expect(tip).toBeVisible();
  const text = await tip.textContent();
  await page.mouse.move(2, 790, { steps: 2 });
  await expect(tip).toHaveCount(0);
  return text;
}

/** The texts that are cut in the list's rows, file names aside. */
const cutFigures = (list: Locator) =>
  list
    .getByTestId('image-row')
    .locator('*')
    .evaluateAll((elements) =>
      elements
        .filter(
          (element) =>
            element.children.length === 0 &&
            element.scrollWidth > element.clientWidth &&
            element.closest('[data-testid="file-name"]') === null,
        )
        .map((element) => element.textContent),
    )
    .then((texts) => [...new Set(texts)]);

/** Whether `line` is cut where it ends with an ellipsis. */
const cutWithEllipsis = (line: Locator) =>
  line.evaluate((element) => {
    const style = getComputedStyle(element);
    // A line-clamped box draws no ellipsis on its one cut line in the web view.
    return (
      element.scrollWidth > element.clientWidth &&
      style.textOverflow === 'ellipsis' &&
      ['block', 'inline-block', 'flow-root'].includes(style.display) &&
      (style.webkitLineClamp || 'none') === 'none'
    );
  });

for (const code of ['en', 'zh-cn', 'ja']) {
  test(`rows and the information box keep their pieces apart with long values (${code})`, async ({
    page,
    artifacts,
  }) => {
    test.setTimeout(90_000);
    await open(page, code);
    const problems: Record<string, string[]> = {};
    const record = async (what: string) => {
      const found = await measure(page);
      if (found.length > 0) problems[what] = found;
    };

    const list = page.getByTestId('image-list');
    // Each page's rows and the one to preview (a name only that page has):
    // page 1's rows stay until page 2's are drawn in their place.
    for (const [pageNumber, rowCount, scrolling, previewed, whollyShownBut] of [
      [1, 20, true, 'widest.tif', [CUT_FIGURE]],
      [2, 3, false, 'huge_99999.jpg', []],
    ] as const) {
      // The second button of the pager: Next.
      if (pageNumber === 2) await click(page, list.getByRole('button').last());
      await expect(list.getByTestId('image-row')).toHaveCount(rowCount);
      await click(page, list.locator(`[data-path="/photos/${previewed}"]`));
      // The source figures and, once measured, the processed picture's.
      await expect(page.getByTestId('preview-info').locator('.grid')).toHaveCount(2);
      for (const [windowName, size] of WINDOWS) {
        await page.setViewportSize(size);
        expect(await scrolls(list), `library page ${pageNumber} scrolls`).toBe(scrolling);
        const what = `library page ${pageNumber}, ${windowName}`;
        await record(what);
        // Every figure is whole but the one that has no room.
        const cut = await cutFigures(list);
        if (cut.join() !== whollyShownBut.join()) problems[`${what}: cut figures`] = cut;
        await page.screenshot({
          path: join(artifacts, `row-fit-library-${pageNumber}-${size.width}-${code}.png`),
        });
      }
    }

    // The preset picker, closed and open, with a long name chosen.
    const picker = page.locator('main button[role="combobox"]');
    await click(page, picker);
    await click(page, page.getByRole('option', { name: PICKED_PRESET, exact: true }));
    await expect(picker).toHaveText(PICKED_PRESET);
    await click(page, picker);
    await expect(page.getByRole('option')).toHaveCount(SEED.presets.length + 1);
    await record('preset picker, open');
    await page.keyboard.press('Escape');
    await expect(page.getByRole('option')).toHaveCount(0);
    await record('preset picker, closed');

    await page.locator('nav button').nth(1).click();
    const presets = page.getByTestId('preset-list');
    await expect(presets.locator('li')).toHaveCount(SEED.presets.length + 1);
    for (const [windowName, size] of WINDOWS) {
      await page.setViewportSize(size);
      expect(await scrolls(presets), `the preset list scrolls in the ${windowName}`).toBe(
        size === WINDOWS[1][1],
      );
      await record(`preset list, ${windowName}`);
    }

    await page.locator('nav button').nth(2).click();
    const logs = page.getByTestId('log-list');
    await expect(logs.getByTestId('log-row')).toHaveCount(SEED.logs.logs!.length);
    await click(
      page,
      logs.getByTestId('log-row').filter({ hasText: '99999' }).getByRole('button').first(),
    );
    await expect(page.getByTestId('log-item')).toHaveCount(ENTRIES.length);
    for (const [windowName, size] of WINDOWS) {
      await page.setViewportSize(size);
      expect(await scrolls(logs), `the log list scrolls in the ${windowName}`).toBe(
        size === WINDOWS[1][1],
      );
      await record(`logs, ${windowName}`);
      await page.screenshot({ path: join(artifacts, `row-fit-logs-${size.width}-${code}.png`) });
    }

    expect(problems).toEqual({});
  });
}

test('a cut value ends with an ellipsis and shows whole in its tooltip', async ({ page }) => {
  await open(page, 'en');
  /** Rests the pointer on a cut `line` until the tooltip shows its whole `text`. */
  const expectCut = async (line: Locator, text: string) => {
    expect(await cutWithEllipsis(line), `${text}: cut with an ellipsis`).toBe(true);
    expect(await tooltipOf(page, line)).toBe(text);
  };

  // The library row's figure that has no room, and the information box's long name.
  const list = page.getByTestId('image-list');
  await expectCut(list.getByText(CUT_FIGURE, { exact: true }).first(), CUT_FIGURE);
  await click(page, list.getByRole('button').last());
  await expect(list.getByTestId('image-row')).toHaveCount(3);
  await click(page, list.locator(`[data-path="/photos/${LONG_NAME}"]`));
  const info = page.getByTestId('preview-info');
  // The box grows upwards once the processed figures are in; then the name stays put.
  await expect(info.locator('.grid')).toHaveCount(2);
  await expectCut(info.getByText(LONG_NAME), LONG_NAME);

  // The preset picker's chosen name, and a name cut in its open list.
  const picker = page.locator('main button[role="combobox"]');
  for (const name of [PICKED_PRESET, LONG_PRESET]) {
    await click(page, picker);
    const entry = page.getByRole('option', { name, exact: true });
    if (name === LONG_PRESET) await expectCut(entry.getByText(name), name);
    await click(page, entry);
    await expect(picker).toHaveText(name);
    expect(await cutWithEllipsis(picker.locator('span').first()), `${name}: cut`).toBe(true);
    expect(await tooltipOf(page, picker)).toBe(name);
  }

  // The settings page's list of presets.
  await page.locator('nav button').nth(1).click();
  await expectCut(
    page.getByTestId('preset-list').getByText(LONG_PRESET, { exact: true }),
    LONG_PRESET,
  );
});
