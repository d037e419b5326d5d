import type { Page } from '@playwright/test';
import { join } from 'node:path';
import type { FakeControl } from '../src/testing/fake/fakeControl';
import type { ProcessingLog, ProcessingLogItem } from '../src/native/logRecords';
import { expect, test } from './fixtures';
import { fakeCalls, openLibrary } from './libraryPage';
import { recordToasts, toastsSeen } from './toasts';

type RunSetup = {
  files: number;
  /** Preset changes, by the store's keys. */
  preset?: Record<string, unknown>;
  /** Changes to the fake batch's script. */
  batch?: Parameters<FakeControl['batch']['script']>[0];
};

/** The commands of a run, in the order the page sends them; the image list's own calls left out. */
const RUN_COMMANDS = [
  'check_dir_exists',
  'get_all_file_items',
  'reset_batch_counter',
  'reset_cancel_flag',
  'update_file_processing_status',
  'process_images_batch',
  'save_processing_log',
  'save_processing_log_item',
  'get_file_items_paginated',
  'open_output_folder',
  'clear_file_items',
  'cancel_processing',
];

/**
 * Opens the library with `files` seeded entries (photo_00001.jpg is the
 * oldest, so the list and the run start with the newest), the output folder
 * present and the Default preset changed as asked. Every toast is recorded as
 * "title | message" when it appears, as toasts leave after two seconds.
 */
async function openRun(page: Page, setup: RunSetup) {
  await recordToasts(page);
  await openLibrary(
    page,
    (fake, { files, preset, batch }: RunSetup) => {
      fake.seedLibrary(files);
      fake.addFolder('./output', []);
      fake.batch.script({ stepMs: 10, ...batch });
      const [overview] = fake.call('get_settings_overview') as Array<{ id: number }>;
      const detail = fake.call('get_setting_detail', { settingId: overview.id }) as object;
      fake.call('save_setting', { setting: { ...detail, ...preset } });
    },
    setup,
  );
  // The run reads the preset that the page loaded at its start.
  await expect(page.getByRole('combobox', { name: 'Select setting' })).toContainText('Default');
}

const photo = (n: number) => `/seeded/photo_${String(n).padStart(5, '0')}.jpg`;
/** List order: the newest first. */
const listOrder = (files: number) => Array.from({ length: files }, (_, i) => photo(files - i));

const startButton = (page: Page) => page.getByRole('button', { name: 'Start Processing' });
const dialog = (page: Page) => page.getByRole('dialog', { name: 'Processing Progress' });
const count = (page: Page) => page.getByTestId('progress-count');
const currentFile = (page: Page) => page.getByTestId('progress-current-file');
const runCalls = (page: Page) =>
  page.evaluate(
    (names) => window.__vexloFake!.calls.filter((call) => names.includes(call.cmd)),
    RUN_COMMANDS,
  );
const store = (page: Page, cmd: string, args: Record<string, unknown> = {}) =>
  page.evaluate(([name, values]) => window.__vexloFake!.call(name, values), [cmd, args] as const);
/** Each stored entry's status and error, by path. */
async function statuses(page: Page): Promise<Record<string, [string, string | null]>> {
  const items = (await store(page, 'get_all_file_items')) as Array<Record<string, string | null>>;
  return Object.fromEntries(
    items.map((item) => [item.filepath, [item.processing_status, item.processing_error ?? null]]),
  );
}
async function lastLog(page: Page) {
  const [log] = (await store(page, 'get_processing_logs', {
    offset: 0,
    limit: 1,
  })) as ProcessingLog[];
  const items = (await store(page, 'get_processing_log_items_paginated', {
    logId: log.id,
    offset: 0,
    limit: 100,
  })) as ProcessingLogItem[];
  return { log, items };
}

/** Waits until the batch holds its image (holdBefore / holdDuring). */
const untilHeld = (page: Page) => page.waitForFunction(() => window.__vexloFake!.batch.isHeld());

/**
 * A run of the stand-in batch takes a few hundred milliseconds of the page's
 * work; on a small, busy machine that can stretch to seconds, so its end is
 * awaited longer than a single change on the page.
 */
const RUN_ENDS_WITHIN_MS = 20_000;

/** The run has ended: the dialog offers its two Close buttons and the spinner is gone. */
async function finished(page: Page) {
  await expect(dialog(page).getByRole('button', { name: 'Close' })).toHaveCount(2, {
    timeout: RUN_ENDS_WITHIN_MS,
  });
  await expect(page.getByTestId('progress-spinner')).toHaveCount(0);
}

test('ten files all succeed, then the folder opens and the list is cleared', async ({
  page,
  artifacts,
}) => {
  await openRun(page, {
    files: 10,
    preset: {
      open_output_folder_after_process: true,
      clear_list_after_process: true,
      remove_exif: true,
    },
  });
  await startButton(page).click();
  await finished(page);

  await expect(count(page)).toHaveText('10/10');
  await expect(currentFile(page)).toHaveText('Current file: Completed');
  await expect(dialog(page)).toContainText('Success: 10');
  await expect(dialog(page)).not.toContainText('Failed');
  await expect(page.getByTestId('progress-bar')).toHaveAttribute('style', 'width: 100%;');
  await page.screenshot({ path: join(artifacts, 'web-processing-done.png') });

  const order = listOrder(10);
  const calls = await runCalls(page);
  expect(calls.map((call) => call.cmd)).toEqual([
    'get_file_items_paginated',
    'check_dir_exists',
    'get_all_file_items',
    'reset_batch_counter',
    'reset_cancel_flag',
    ...order.map(() => 'update_file_processing_status'),
    'process_images_batch',
    ...order.map(() => 'update_file_processing_status'),
    'save_processing_log',
    ...order.map(() => 'save_processing_log_item'),
    'get_file_items_paginated',
    'open_output_folder',
    'clear_file_items',
    'get_file_items_paginated',
  ]);
  calls.shift();
  expect(calls.slice(4, 14).map((call) => call.args)).toEqual(
    order.map((filepath) => ({ filepath, status: 'processing', error: null })),
  );
  const batch = calls[14].args as { inputPaths: string[]; settings: Record<string, unknown> };
  expect(batch.inputPaths).toEqual(order);
  expect(batch.settings).toMatchObject({ watermark_opacity: 0.7, output_folder: './output' });
  expect(calls.slice(15, 25).map((call) => call.args)).toEqual(
    order.map((filepath) => ({ filepath, status: 'completed', error: null })),
  );
  expect(calls.slice(-4).map((call) => call.args)).toEqual([
    { page: 1, perPage: 20 },
    { path: './output' },
    {},
    { page: 1, perPage: 20 },
  ]);

  const { log, items } = await lastLog(page);
  expect(log).toMatchObject({
    totalFiles: 10,
    processedFiles: 10,
    successfulFiles: 10,
    failedFiles: 0,
    settingsSummary: 'Resize 1920x1080 (fit), Format: JPG, Remove EXIF',
  });
  expect(log.startTime <= log.endTime).toBe(true);
  expect(log.startTime).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  expect(items.map((item) => item.filepath)).toEqual(order);
  expect(items[0]).toMatchObject({
    filename: 'photo_00010.jpg',
    fileSize: 2_400_000,
    originalWidth: 4000,
    originalHeight: 3000,
    resizeApplied: true,
    watermarkApplied: false,
    outputFormat: 'jpg',
    success: true,
    errorMessage: null,
  });
  expect(await toastsSeen(page)).toEqual([
    'Processing completed | Successfully processed 10 images',
    'Queue cleared | File list has been cleared',
  ]);
  await expect(page.getByTestId('total-images')).toHaveText('Total: 0 images.');

  await dialog(page).getByRole('button', { name: 'Close' }).last().click();
  await expect(dialog(page)).toHaveCount(0);
  await expect(startButton(page)).toBeDisabled();
});

test('one failing file: its error is stored, the list stays, both toasts in order', async ({
  page,
}) => {
  await openRun(page, {
    files: 10,
    preset: { clear_list_after_process: true },
    batch: { failures: { [photo(4)]: 'Failed to open image: corrupt data' } },
  });
  await startButton(page).click();
  await finished(page);
  await expect(dialog(page)).toContainText('Success: 9');
  await expect(dialog(page)).toContainText('Failed: 1');
  expect(await toastsSeen(page)).toEqual([
    'Processing completed | Successfully processed 9 images',
    'Some images failed | 1 image(s) failed to process. Check the logs page for details.',
  ]);
  const stored = await statuses(page);
  expect(stored[photo(4)]).toEqual(['error', 'Failed to open image: corrupt data']);
  expect(Object.values(stored).filter(([status]) => status === 'completed')).toHaveLength(9);
  expect(await fakeCalls(page, 'open_output_folder')).toHaveLength(1);
  expect(await fakeCalls(page, 'clear_file_items')).toHaveLength(0);
  await expect(page.getByTestId('image-row')).toHaveCount(10);
  const { log, items } = await lastLog(page);
  expect(log).toMatchObject({ totalFiles: 10, successfulFiles: 9, failedFiles: 1 });
  expect(items[6]).toMatchObject({
    filepath: photo(4),
    success: false,
    errorMessage: 'Failed to open image: corrupt data',
  });
});

test('every file failing: only the warning, no folder opened, no clearing', async ({ page }) => {
  const failures = Object.fromEntries(listOrder(3).map((path) => [path, 'No decode delegate']));
  await openRun(page, {
    files: 3,
    preset: { clear_list_after_process: true },
    batch: { failures },
  });
  await startButton(page).click();
  await finished(page);
  await expect(dialog(page)).toContainText('Success: 0');
  await expect(dialog(page)).toContainText('Failed: 3');
  expect(await toastsSeen(page)).toEqual([
    'Some images failed | 3 image(s) failed to process. Check the logs page for details.',
  ]);
  expect(await fakeCalls(page, 'open_output_folder')).toHaveLength(0);
  expect(await fakeCalls(page, 'clear_file_items')).toHaveLength(0);
});

test('a double click on Start Processing starts one run', async ({ page }) => {
  await openRun(page, { files: 3 });
  await startButton(page).dblclick();
  await finished(page);
  await expect(count(page)).toHaveText('3/3');
  expect(await fakeCalls(page, 'process_images_batch')).toHaveLength(1);
  expect(await fakeCalls(page, 'save_processing_log')).toHaveLength(1);
});

test('Cancel during the 4th of 10: three done, one cancelled, the rest pending again', async ({
  page,
}) => {
  const console: string[] = [];
  page.on('console', (message) => console.push(message.text()));
  await openRun(page, { files: 10, batch: { holdDuring: 4 } });
  await startButton(page).click();
  await untilHeld(page);
  await expect(count(page)).toHaveText('4/10');
  await expect(currentFile(page)).toHaveText('Current file: photo_00007.jpg');
  // No X while the run goes on; the footer's Cancel asks the batch to stop.
  await expect(dialog(page).getByRole('button', { name: 'Close' })).toHaveCount(0);
  await dialog(page).getByRole('button', { name: 'Cancel' }).click();
  await finished(page);

  await expect(count(page)).toHaveText('4/10');
  await expect(currentFile(page)).toHaveText('Current file: Cancelled');
  await expect(dialog(page)).toContainText('Success: 3');
  await expect(dialog(page)).toContainText('Failed: 1');
  expect(await toastsSeen(page)).toEqual(['Processing Cancelled | Processed 4 of 10 images.']);
  const order = listOrder(10);
  const stored = await statuses(page);
  expect(order.map((path) => stored[path])).toEqual([
    ['completed', null],
    ['completed', null],
    ['completed', null],
    ['error', 'Processing cancelled'],
    ...order.slice(4).map(() => ['pending', null]),
  ]);
  const { log, items } = await lastLog(page);
  expect(log).toMatchObject({
    totalFiles: 4,
    processedFiles: 4,
    successfulFiles: 3,
    failedFiles: 1,
  });
  expect(items.map((item) => [item.filepath, item.success])).toEqual([
    [order[0], true],
    [order[1], true],
    [order[2], true],
    [order[3], false],
  ]);
  expect(await fakeCalls(page, 'open_output_folder')).toHaveLength(0);
  expect(console).toEqual(
    expect.arrayContaining([
      'handleCancelProcessing (LibraryPage) called',
      'Invoking cancel_processing command (LibraryPage)',
      'cancel_processing command invoked (LibraryPage)',
    ]),
  );
});

test('the batch failing as a whole: the error, no entry left processing, an empty log', async ({
  page,
}) => {
  await openRun(page, {
    files: 10,
    batch: { emitFailure: { at: 3, cause: 'the main window is gone' } },
  });
  await startButton(page).click();
  await finished(page);
  // The dialog keeps the last event it had.
  await expect(count(page)).toHaveText('2/10');
  await expect(currentFile(page)).toHaveText('Current file: photo_00009.jpg');
  await expect(dialog(page)).not.toContainText('Success');
  expect(await toastsSeen(page)).toEqual([
    'Processing failed | Failed to emit progress: the main window is gone',
  ]);
  const stored = await statuses(page);
  expect(new Set(Object.values(stored).map(([status]) => status))).toEqual(new Set(['pending']));
  const { log, items } = await lastLog(page);
  expect(log).toMatchObject({
    totalFiles: 0,
    processedFiles: 0,
    successfulFiles: 0,
    failedFiles: 0,
  });
  expect(items).toEqual([]);
});

test('Escape cancels during a run and closes after it; the overlay takes the clicks', async ({
  page,
}) => {
  await openRun(page, { files: 5, batch: { holdDuring: 2 } });
  await startButton(page).click();
  await untilHeld(page);
  const selectFolder = await page.locator('button[aria-label="Select Folder"]').boundingBox();
  await page.mouse.click(selectFolder!.x + 8, selectFolder!.y + 8);
  await page.keyboard.press('Escape');
  await finished(page);
  await expect(currentFile(page)).toHaveText('Current file: Cancelled');
  expect(await fakeCalls(page, 'cancel_processing')).toHaveLength(1);
  expect(await fakeCalls(page, 'open_folder_dialog')).toHaveLength(0);

  await page.keyboard.press('Escape');
  await expect(dialog(page)).toHaveCount(0);
  await expect(startButton(page)).toBeEnabled();
});

test('before the first event the dialog shows 0/0, an empty bar and the spinner', async ({
  page,
  artifacts,
}) => {
  await openRun(page, { files: 25, batch: { holdBefore: 1 } });
  await page.getByRole('button', { name: 'Next' }).click();
  await expect(page.getByTestId('image-row')).toHaveCount(5);
  await startButton(page).click();
  await untilHeld(page);
  await expect(count(page)).toHaveText('0/0');
  await expect(page.getByTestId('progress-bar')).toHaveAttribute('style', 'width: 0%;');
  await expect(currentFile(page)).toHaveCount(0);
  await expect(page.getByTestId('progress-spinner')).toBeVisible();
  await expect(dialog(page).getByRole('button', { name: 'Cancel' })).toBeVisible();
  await expect(startButton(page)).toBeDisabled();
  await page.screenshot({ path: join(artifacts, 'web-processing-start.png') });

  await page.evaluate(() => window.__vexloFake!.batch.release());
  await finished(page);
  await expect(count(page)).toHaveText('25/25');
  // The whole library went to the batch; the page shown at the start is shown again.
  const [batch] = await fakeCalls(page, 'process_images_batch');
  expect((batch.args.inputPaths as string[]).length).toBe(25);
  const loads = await fakeCalls(page, 'get_file_items_paginated');
  expect(loads.at(-1)!.args).toEqual({ page: 2, perPage: 20 });
});
