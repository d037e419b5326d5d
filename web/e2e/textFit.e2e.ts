import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { expect, test } from './fixtures';
import type { LogSeed } from '../src/testing/fake/logs';
import { openLibrary } from './libraryPage';

// The same measurement the desktop scenarios make in the real web view.
const textFitProblems = readFileSync(
  resolve(import.meta.dirname, '..', '..', 'tests', 'desktop_e2e', 'pages', 'text_fit.js'),
  'utf8',
);

const log = (totalFiles: number, failedFiles: number, minute: number) => ({
  totalFiles,
  processedFiles: totalFiles,
  successfulFiles: totalFiles - failedFiles,
  failedFiles,
  startTime: `2026-01-01T10:${minute}:00.000Z`,
  endTime: `2026-01-01T10:${minute}:07.000Z`,
  settingsSummary: 'Resize 800x600, Format: PNG',
  createdAt: `2026-01-01 10:${minute}:07`,
});

for (const code of ['en', 'zh-cn', 'ja']) {
  test(`every text of the frame, library, settings and logs fits its box in ${code}`, async ({
    page,
    artifacts,
  }) => {
    test.setTimeout(60_000);
    await page.addInitScript(
      (language) => localStorage.setItem('tolvane-settings', JSON.stringify({ language })),
      code,
    );
    const seed: LogSeed = {
      logs: [log(35, 0, 10), log(8, 1, 20)],
      items: [
        {
          logId: 2,
          filename: 'photo_00001.jpg',
          filepath: '/seeded/photo_00001.jpg',
          fileSize: 2_400_000,
          originalWidth: 4000,
          originalHeight: 3000,
          resizeApplied: true,
          watermarkApplied: false,
          outputFormat: 'png',
          success: true,
        },
      ],
    };
    await openLibrary(
      page,
      (fake, logs) => {
        fake.seedLibrary(3);
        fake.seedLogs(logs);
      },
      seed,
    );
    const misfits: Record<string, string[]> = {};
    const measure = async (name: string) => {
      misfits[name] = await page.evaluate(
        (body) => new Function(body)() as string[],
        textFitProblems,
      );
    };

    await page.getByTestId('image-row').first().click();
    await expect(page.getByTestId('preview-picture')).toHaveCSS('opacity', '1');
    await expect(page.getByTestId('preview-info').locator('.grid').nth(1)).toBeVisible();
    await measure('library');
    await page.screenshot({ path: join(artifacts, `web-library-${code}.png`) });

    await page.locator('nav button').nth(1).click();
    await expect(page).toHaveURL(/\/settings/);
    await expect(page.locator('[data-page="settings"] input').first()).toBeVisible();
    await measure('settings');
    await page.screenshot({ path: join(artifacts, `web-settings-${code}.png`) });

    await page.locator('nav button').nth(2).click();
    await expect(page.getByTestId('log-row')).toHaveCount(2);
    await page.getByTestId('log-time').first().click();
    await expect(page.getByTestId('log-row').first()).toHaveAttribute('aria-selected', 'true');
    await measure('logs');

    expect(misfits).toEqual({ library: [], settings: [], logs: [] });
  });
}
