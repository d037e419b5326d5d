import type { Page } from '@playwright/test';
import { join } from 'node:path';
import type { LogSeed } from '../src/testing/fake/logs';
import type { ProcessingLog, ProcessingLogItem } from '../src/native/logRecords';
import { expect, test } from './fixtures';

// UTC+2 all year, so stored UTC times show two hours later.
test.use({ timezoneId: 'Africa/Johannesburg', locale: 'en-US' });

/** The database's form of a time: UTC, no zone mark. */
const stored = (milliseconds: number) =>
  new Date(milliseconds).toISOString().slice(0, 19).replace('T', ' ');
const MARCH_FIRST = Date.UTC(2025, 2, 1, 10, 0, 0);

/** Log `id` is stored `id` minutes after 10:00 UTC and names its id in its file total. */
const storedLog = (id: number, fields: Partial<ProcessingLog> = {}): ProcessingLog => ({
  id,
  totalFiles: id,
  processedFiles: id,
  successfulFiles: id,
  failedFiles: 0,
  startTime: '2025-03-01T10:00:00.000Z',
  endTime: '2025-03-01T10:00:30.000Z',
  settingsSummary: 'Default',
  createdAt: stored(MARCH_FIRST + id * 60_000),
  ...fields,
});

const manyLogs = (count: number) =>
  Array.from({ length: count }, (_, index) => storedLog(index + 1));

async function openLogs(page: Page, seed: LogSeed) {
  await page.addInitScript((value) => {
    window.__vexloFakeSetup = (fake) => fake.seedLogs(value);
  }, seed);
  await page.goto('/logs');
  await page.waitForSelector('[data-page="logs"]');
}

const rows = (page: Page) => page.getByTestId('log-row');
const items = (page: Page) => page.getByTestId('log-item');
const range = (page: Page) => page.getByTestId('item-range');
const dialog = (page: Page) => page.getByRole('dialog');
const toast = (page: Page) => page.getByRole('status');
const listBar = (page: Page, title: string) => page.locator(`aside button[aria-label="${title}"]`);
const rowWithTotal = (page: Page, total: number) =>
  rows(page).filter({ hasText: `${total} files` });

test('a stored UTC time is shown in the local zone', async ({ page }) => {
  await openLogs(page, {
    logs: [
      storedLog(1, { createdAt: '2025-03-01 10:00:00' }),
      storedLog(2, { createdAt: '2025-12-31 23:30:00' }),
    ],
  });
  await expect(page.getByTestId('log-time')).toHaveText([
    '1/1/2026, 1:30:00 AM',
    '3/1/2025, 12:00:00 PM',
  ]);
  await rowWithTotal(page, 1).getByRole('button').first().click();
  await expect(page.getByTestId('log-subtitle')).toHaveText(
    'Viewing log from 3/1/2025, 12:00:00 PM',
  );
});

test('a log of 45 files shows its details and pages its files 20, 20 and 5', async ({
  page,
  artifacts,
}) => {
  const logId = 7;
  const files: ProcessingLogItem[] = Array.from({ length: 45 }, (_, index) => ({
    id: index + 1,
    logId,
    filename: `photo-${String(index + 1).padStart(2, '0')}.jpg`,
    filepath: `/photos/photo-${String(index + 1).padStart(2, '0')}.jpg`,
    fileSize: 2_500_000 + index * 1000,
    originalWidth: 4000,
    originalHeight: 3000,
    resizeApplied: true,
    watermarkApplied: false,
    outputFormat: 'webp',
    success: true,
    errorMessage: null,
    createdAt: stored(MARCH_FIRST + index * 1000),
  }));
  files[0] = {
    ...files[0],
    fileSize: 1536,
    originalWidth: 1920,
    originalHeight: 1080,
    outputFormat: 'jpg',
    watermarkApplied: true,
  };
  files[1] = {
    ...files[1],
    originalWidth: null,
    originalHeight: null,
    outputFormat: null,
    resizeApplied: false,
    success: false,
    errorMessage: 'Failed to read image: no decode delegate for this image format',
  };
  files[2] = {
    ...files[2],
    originalWidth: 0,
    outputFormat: '',
    errorMessage: 'left over from a retry',
  };
  await openLogs(page, {
    logs: [
      ...[1, 2, 3, 4, 5, 6].map((id) => storedLog(id, { failedFiles: id % 3 })),
      storedLog(logId, {
        totalFiles: 45,
        processedFiles: 45,
        successfulFiles: 44,
        failedFiles: 1,
        startTime: '2025-03-01T10:00:00.000Z',
        endTime: '2025-03-01T11:02:05.900Z',
        settingsSummary:
          'Resize: 1920×1080 (fit, Lanczos) · Output: WEBP, quality 85 · Folder: /photos/out',
      }),
    ],
    items: files,
  });
  await expect(page.getByText('Select a Processing Log')).toBeVisible();
  await rowWithTotal(page, 45).getByRole('button').first().click();

  const details = page.getByTestId('log-details');
  const figure = (key: string) => details.locator(`[data-figure="${key}"]`);
  await expect(figure('logs.totalFiles')).toHaveText('Total Files45');
  await expect(figure('logs.successful')).toHaveText('Successful44');
  await expect(figure('logs.failed')).toHaveText('Failed1');
  await expect(figure('logs.duration')).toHaveText('Duration1h 2m 5s');
  await expect(page.getByTestId('log-settings')).toHaveText(/^Resize: 1920×1080 .* \/photos\/out$/);
  await expect(rowWithTotal(page, 45)).toHaveAttribute('aria-selected', 'true');

  await expect(range(page)).toHaveText('(Showing 1-20 of 45)');
  await expect(items(page)).toHaveCount(20);
  const [first, second, third] = [0, 1, 2].map((index) => items(page).nth(index));
  await expect(first).toContainText('photo-01.jpg');
  await expect(first).toContainText('Size: 1.5 KB');
  await expect(first).toContainText('Dimensions: 1920×1080');
  await expect(first).toContainText('Format: JPG');
  await expect(first).toContainText('ResizeWatermark');
  await expect(first.locator('[data-outcome="success"]')).toHaveCount(1);
  await expect(second.locator('[data-outcome="failure"]')).toHaveCount(1);
  await expect(second).toContainText(
    'Failed to read image: no decode delegate for this image format',
  );
  await expect(second).not.toContainText('Dimensions');
  await expect(second).not.toContainText('Format');
  await expect(second).not.toContainText('Resize');
  await expect(third).toContainText('Size: 2.4 MB');
  await expect(third).not.toContainText('Dimensions');
  await expect(third).not.toContainText('Format');
  await expect(third).not.toContainText('left over from a retry');
  await page.screenshot({ path: join(artifacts, 'web-logs.png') });

  const previous = page.getByRole('button', { name: 'Previous' });
  const next = page.getByRole('button', { name: 'Next' });
  await expect(previous).toBeDisabled();
  await next.click();
  await expect(range(page)).toHaveText('(Showing 21-40 of 45)');
  await expect(items(page)).toHaveCount(20);
  await expect(items(page).first()).toContainText('photo-21.jpg');
  await next.click();
  await expect(range(page)).toHaveText('(Showing 41-45 of 45)');
  await expect(items(page)).toHaveCount(5);
  await expect(items(page).last()).toContainText('photo-45.jpg');
  await expect(next).toBeDisabled();
  await previous.click();
  await expect(range(page)).toHaveText('(Showing 21-40 of 45)');

  // Choosing the log again starts at its first page.
  await rowWithTotal(page, 45).getByRole('button').first().click();
  await expect(range(page)).toHaveText('(Showing 1-20 of 45)');
  await expect(items(page).first()).toContainText('photo-01.jpg');
});

test('deleting a log removes it; the selection goes only with its own log; a failed delete keeps it', async ({
  page,
}) => {
  await openLogs(page, { logs: manyLogs(3), failingDeletes: [1] });
  await expect(rows(page)).toHaveCount(3);
  await rowWithTotal(page, 2).getByRole('button').first().click();
  await expect(page.getByTestId('log-subtitle')).toHaveText(/^Viewing log from /);

  const deleteRow = async (total: number) => {
    await rowWithTotal(page, total)
      .getByRole('button', { name: 'Delete log', exact: true })
      .click();
    await expect(dialog(page)).toContainText('Delete Processing Log');
    await dialog(page).getByRole('button', { name: 'Delete' }).click();
    await expect(dialog(page)).toHaveCount(0);
  };

  // Cancel keeps everything.
  await rowWithTotal(page, 3).getByRole('button', { name: 'Delete log', exact: true }).click();
  await dialog(page).getByRole('button', { name: 'Cancel' }).click();
  await expect(dialog(page)).toHaveCount(0);
  await expect(rows(page)).toHaveCount(3);

  await deleteRow(3);
  await expect(toast(page).filter({ hasText: 'Log deleted successfully' })).toBeVisible();
  await expect(rows(page)).toHaveCount(2);
  await expect(rowWithTotal(page, 2)).toHaveAttribute('aria-selected', 'true');
  await expect(page.getByTestId('log-details')).toBeVisible();

  await deleteRow(2);
  await expect(rows(page)).toHaveCount(1);
  await expect(page.getByText('Select a Processing Log')).toBeVisible();
  await expect(page.getByTestId('log-subtitle')).toHaveText('Select a log to view details');

  await deleteRow(1);
  await expect(toast(page).filter({ hasText: 'Failed to delete log' })).toContainText(
    'Unknown error',
  );
  await expect(rows(page)).toHaveCount(1);
});

test('Clear All deletes all 150 stored logs, also those beyond the listed 100', async ({
  page,
}) => {
  await openLogs(page, { logs: manyLogs(150) });
  await expect(rows(page)).toHaveCount(100);
  await expect(rows(page).first()).toContainText('150 files');
  await listBar(page, 'Clear All Logs').click();
  await expect(dialog(page)).toContainText('Clear All Processing Logs');
  await dialog(page).getByRole('button', { name: 'Clear All Logs' }).click();
  await expect(toast(page).filter({ hasText: 'All logs cleared successfully' })).toBeVisible();
  await expect(dialog(page)).toHaveCount(0);
  await expect(page.getByText('No logs')).toBeVisible();
  await expect(listBar(page, 'Clear All Logs')).toBeDisabled();

  await listBar(page, 'Refresh').click();
  await expect(page.getByText('No logs')).toBeVisible();
  await expect(rows(page)).toHaveCount(0);
});

test('a failing delete stops Clear All and keeps its dialog open', async ({ page }) => {
  await openLogs(page, { logs: manyLogs(150), failingDeletes: [148] });
  await listBar(page, 'Clear All Logs').click();
  await dialog(page).getByRole('button', { name: 'Clear All Logs' }).click();
  await expect(toast(page).filter({ hasText: 'Failed to clear all logs' })).toContainText(
    'Unknown error',
  );
  await expect(dialog(page)).toContainText('Clear All Processing Logs');
  await expect(rows(page)).toHaveCount(100);
  await expect(rows(page).first()).toContainText('150 files');

  // The two newest went before the failure; nothing after it was tried.
  await dialog(page).getByRole('button', { name: 'Cancel' }).click();
  await listBar(page, 'Refresh').click();
  await expect(rows(page).first()).toContainText('148 files');
  await expect(rows(page)).toHaveCount(100);
  await expect(rows(page).last()).toContainText('49 files');
});

test('the pager stays in place while a page of files loads', async ({ page }) => {
  const logId = 3;
  const files: ProcessingLogItem[] = Array.from({ length: 45 }, (_, index) => ({
    logId,
    filename: `scan-${index + 1}.png`,
    filepath: `/scans/scan-${index + 1}.png`,
    fileSize: 1000,
    resizeApplied: false,
    watermarkApplied: false,
    success: true,
  }));
  await openLogs(page, { logs: [storedLog(logId, { totalFiles: 45 })], items: files });
  await rowWithTotal(page, 45).getByRole('button').first().click();
  await expect(items(page)).toHaveCount(20);
  const next = page.getByRole('button', { name: 'Next' });

  for (const shownAfter of ['scan-21.png', 'scan-41.png']) {
    await page.evaluate(() =>
      window.__vexloFake!.holdCommand('get_processing_log_items_paginated'),
    );
    await next.click();
    await expect(page.getByText('Loading files...')).toBeVisible();
    await expect(next).toBeVisible();
    await expect(page.getByRole('button', { name: 'Previous' })).toBeVisible();
    await page.evaluate(() =>
      window.__vexloFake!.releaseCommand('get_processing_log_items_paginated'),
    );
    await expect(items(page).first()).toContainText(shownAfter);
  }
  await expect(next).toBeDisabled();
});
