import type { Page } from '@playwright/test';
import { join } from 'node:path';
import { expect, test } from './fixtures';
import { fakeCalls, openLibrary, rowNames, toast } from './libraryPage';
import { recordToasts, toastAfter, toastsGone, toastsSeen } from './toasts';

const total = (page: Page) => page.getByTestId('total-images');
const button = (page: Page, title: string) => page.locator(`button[aria-label="${title}"]`);

test('a photo folder makes a page of rows with thumbnails and a preview', async ({
  page,
  artifacts,
}) => {
  await openLibrary(page, (fake) => {
    const names = ['harbour', 'lighthouse', 'market', 'meadow', 'old-town', 'pier', 'sunset'];
    fake.addFolder(
      '/home/ana/Pictures/Trip',
      names.map((name, i) => ({
        name: `${name}.jpg`,
        width: 4000 - i * 200,
        height: 3000,
        size: 2_000_000 + i * 350_000,
      })),
    );
    fake.answerFolderPicker('/home/ana/Pictures/Trip');
  });
  await button(page, 'Select Folder').click();
  await expect(toast(page, 'Folder selected successfully')).toContainText('Found 7 images');
  await expect(page.locator('[data-testid="image-row"] img')).toHaveCount(7);
  await expect(total(page)).toHaveText('Total: 7 images.');
  expect(await rowNames(page)).toEqual([
    'sunset.jpg',
    'pier.jpg',
    'old-town.jpg',
    'meadow.jpg',
    'market.jpg',
    'lighthouse.jpg',
    'harbour.jpg',
  ]);
  await expect(page.getByTestId('image-row').nth(2)).toContainText('3200×3000');

  await page.getByTestId('image-row').nth(2).click();
  await expect(page.getByTestId('preview-picture')).toHaveCSS('opacity', '1');
  await expect(page.getByTestId('preview-info')).toContainText('Size: 1152×1080');
  await expect(page.getByTestId('preview-info')).toContainText('Format: JPG');
  expect(await fakeCalls(page, 'generate_preview_image')).toHaveLength(1);
  // Let the toast go before the picture.
  await toastsGone(page);
  await page.mouse.move(900, 300);
  await page.screenshot({ path: join(artifacts, 'web-library-images.png') });
});

test('41 entries make 3 pages of 20, newest first', async ({ page }) => {
  await openLibrary(page, (fake) => fake.seedLibrary(41));
  await expect(total(page)).toHaveText('Total: 41 images.');
  // Each page is known by its own first name: the rows of the page before
  // stay until the new page's are drawn in their place.
  const names = page.getByTestId('image-row').getByTestId('file-name');
  const pages = [
    [20, 'photo_00041.jpg'],
    [20, 'photo_00021.jpg'],
    [1, 'photo_00001.jpg'],
  ] as const;
  for (const [index, [count, first]] of pages.entries()) {
    if (index > 0) await page.getByRole('button', { name: 'Next' }).click();
    await expect(names.first()).toHaveText(first);
    await expect(names).toHaveCount(count);
  }
  await expect(page.getByRole('button', { name: 'Next' })).toBeDisabled();
  await page.getByRole('button', { name: 'Previous' }).click();
  await expect(names.first()).toHaveText('photo_00021.jpg');
  await expect(names).toHaveCount(20);
  const asked = (await fakeCalls(page, 'get_file_items_paginated')).map((call) => call.args);
  expect(asked).toEqual([1, 2, 3, 2].map((n) => ({ page: n, perPage: 20 })));
});

test('Select Folder: cancel, no images, a vanished folder, then images on the page in view', async ({
  page,
}) => {
  await openLibrary(page, (fake) => {
    fake.seedLibrary(25);
    fake.addFolder('/home/ana/Empty', [{ name: 'notes.txt' }]);
    fake.addFolder('/home/ana/Photos', [
      { name: 'a.jpg' },
      { name: 'b.png' },
      { name: 'c.heic', readable: false },
    ]);
  });
  await page.getByRole('button', { name: 'Next' }).click();
  await expect(page.getByTestId('image-row')).toHaveCount(5);

  // The third folder disappears between the picker and the scan.
  const vanished = 'Folder does not exist or is not a directory';
  const cases: Array<[string | null, string | null, string, string]> = [
    [null, null, 'Failed to select folder', 'No folder selected'],
    [
      '/home/ana/Empty',
      null,
      'No image files found',
      'The selected folder does not contain any supported image files',
    ],
    ['/home/ana/Gone', vanished, 'Failed to scan folder', 'Selected folder no longer exists'],
    ['/home/ana/Photos', null, 'Folder selected successfully', 'Found 3 images'],
  ];
  for (const [folder, scanFailure, title, message] of cases) {
    await page.evaluate(
      ([answer, failure]) => {
        window.__vexloFake!.answerFolderPicker(answer);
        window.__vexloFake!.failCommand('scan_folder_fast', failure);
      },
      [folder, scanFailure] as const,
    );
    const shown = await toastAfter(page, title, () => button(page, 'Select Folder').click());
    await expect(shown, `toast for ${folder}`).toContainText(message);
  }
  await expect(total(page)).toHaveText('Total: 28 images.');
  const pickerArgs = (await fakeCalls(page, 'open_folder_dialog')).map((call) => call.args);
  expect(pickerArgs).toEqual([
    {},
    {},
    { defaultPath: '/home/ana/Empty' },
    { defaultPath: '/home/ana/Gone' },
  ]);
  const pagesAsked = (await fakeCalls(page, 'get_file_items_paginated')).map(
    (call) => call.args.page,
  );
  expect(pagesAsked).toEqual([1, 2, 2]);
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('processingSettings')!));
  expect(stored).toMatchObject({
    lastInputFolder: '/home/ana/Photos',
    resizeWidth: 1920,
    watermarkOpacity: 70,
  });
  const saved = await fakeCalls(page, 'save_file_items');
  expect((saved[0].args.items as Array<{ filepath: string }>).map((item) => item.filepath)).toEqual(
    ['/home/ana/Photos/a.jpg', '/home/ana/Photos/b.png', '/home/ana/Photos/c.heic'],
  );
});

test('Select Files adds the picked files; a cancelled picker says nothing', async ({ page }) => {
  await recordToasts(page);
  await openLibrary(page, (fake) => {
    fake.addFolder('/home/ana/Desktop', [
      { name: 'one.png', width: 800, height: 600, size: 120_000 },
    ]);
    fake.answerFilePicker(['/home/ana/Desktop/one.png', '/home/ana/notes.d/README']);
  });
  await button(page, 'Select Files').click();
  await expect(toast(page, 'Files selected successfully')).toContainText('Selected 2 files');
  await expect(page.getByTestId('image-row').filter({ hasText: 'one.png' })).toContainText(
    '800×600',
  );
  await expect(page.getByTestId('image-row').filter({ hasText: 'README' })).toContainText(
    'unknown',
  );
  const stored = (await page.evaluate(() =>
    window.__vexloFake!.call('get_all_file_items'),
  )) as Array<{ filename: string; format: string }>;
  expect(stored.map((item) => [item.filename, item.format])).toEqual([
    ['README', 'unknown'],
    ['one.png', 'png'],
  ]);

  await page.evaluate(() => window.__vexloFake!.answerFilePicker([]));
  await button(page, 'Select Files').click();
  await expect
    .poll(() => fakeCalls(page, 'open_file_dialog').then((calls) => calls.length))
    .toBe(2);
  expect((await fakeCalls(page, 'open_file_dialog'))[1].args).toEqual({
    defaultPath: '/home/ana/Desktop',
  });
  await page.waitForTimeout(200);
  expect(await toastsSeen(page), 'no toast after the cancel').toEqual([
    'Files selected successfully | Selected 2 files',
  ]);
});

test('Clear List asks first, keeps the dialog on a failure, then empties list and preview', async ({
  page,
}) => {
  await openLibrary(page, (fake) => fake.seedLibrary(3));
  await page.getByTestId('image-row').first().click();
  await expect(page.getByTestId('preview-picture')).toBeVisible();

  await button(page, 'Clear List').click();
  const dialog = page.getByRole('dialog');
  await expect(dialog).toContainText('Clear File List');
  await expect(dialog).toContainText(
    'Are you sure you want to remove all files from the list? This action cannot be undone.',
  );
  await dialog.getByRole('button', { name: 'Cancel' }).click();
  await expect(dialog).toHaveCount(0);

  await page.evaluate(() =>
    window.__vexloFake!.failCommand(
      'clear_file_items',
      'Failed to clear file items: database is locked',
    ),
  );
  await button(page, 'Clear List').click();
  await dialog.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page, 'Failed to clear list')).toContainText('Unknown error');
  await expect(dialog).toBeVisible();
  await expect(page.getByTestId('image-row')).toHaveCount(3);

  await page.evaluate(() => window.__vexloFake!.failCommand('clear_file_items', null));
  await dialog.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page, 'List cleared successfully')).toBeVisible();
  await expect(dialog).toHaveCount(0);
  await expect(page.getByTestId('image-row')).toHaveCount(0);
  await expect(page.getByTestId('image-list')).toContainText('Please select images');
  await expect(page.getByTestId('preview-empty')).toBeVisible();
  await expect(total(page)).toHaveText('Total: 0 images.');
  await expect(button(page, 'Clear List')).toBeDisabled();
  await expect(page.getByRole('button', { name: 'Start Processing' })).toBeDisabled();
});

test('the preset named "default" is chosen at start; another choice renders the preview again', async ({
  page,
}) => {
  await openLibrary(page, (fake) => {
    fake.seedLibrary(2);
    const [seeded] = fake.call('get_settings_overview') as Array<{ id: number }>;
    const detail = fake.call('get_setting_detail', { settingId: seeded.id }) as Record<
      string,
      unknown
    >;
    const store = (name: string, change: Record<string, unknown>) =>
      fake.call('save_setting', { setting: { ...detail, ...change, id: null, name } });
    store('default', { resize_width: 800, resize_height: 800 });
    store('Web', { resize_width: 400, resize_height: 400 });
    store('Gone', {});
  });
  const picker = page.getByRole('combobox', { name: 'Select setting' });
  await expect(picker).toHaveText('default');
  const ids = Object.fromEntries(
    (
      (await page.evaluate(() => window.__vexloFake!.call('get_settings_overview'))) as Array<{
        id: number;
        name: string;
      }>
    ).map((preset) => [preset.name, preset.id]),
  );
  await page.getByTestId('image-row').first().click();
  await expect(page.getByTestId('preview-info')).toContainText('Size: 800×600');

  await picker.click();
  await page.getByRole('option', { name: 'Web' }).click();
  await expect(picker).toHaveText('Web');
  await expect(page.getByTestId('preview-info')).toContainText('Size: 400×300');
  const previews = await fakeCalls(page, 'generate_preview_image');
  expect(
    previews.map((call) => (call.args.settings as { resize_width: number }).resize_width),
  ).toEqual([800, 400]);

  // A preset deleted meanwhile answers nothing: the choice stays.
  await page.evaluate(
    (id) => window.__vexloFake!.call('delete_setting', { settingId: id }),
    ids.Gone,
  );
  await picker.click();
  await page.getByRole('option', { name: 'Gone' }).click();
  await expect
    .poll(() => fakeCalls(page, 'get_setting_detail').then((calls) => calls.length))
    .toBe(3);
  await expect(picker).toHaveText('Web');

  await page.getByRole('button', { name: 'Edit Settings' }).click();
  await expect(page).toHaveURL(new RegExp(`/settings\\?id=${ids.Web}$`));
});

test('a start that cannot read the presets says so and shows the empty list', async ({ page }) => {
  await openLibrary(page, (fake) => {
    fake.seedLibrary(2);
    fake.failCommand(
      'get_settings_overview',
      'Failed to get settings overview: database is locked',
    );
  });
  await expect(toast(page, 'Initialization failed')).toContainText(
    'Failed to get settings overview: database is locked',
  );
  await expect(page.getByTestId('image-list')).toContainText('Please select images');
  expect(await fakeCalls(page, 'get_file_items_paginated')).toHaveLength(0);
  await expect(page.getByRole('combobox', { name: 'Select setting' })).toHaveText('Select setting');
  await expect(page.getByRole('button', { name: 'Edit Settings' })).toBeDisabled();
});

test('a preset chosen while a picker is open stays in force when the picker answers', async ({
  page,
}) => {
  // Two pickers, three presets and a run: more steps than most tests here.
  test.setTimeout(60_000);
  await openLibrary(page, (fake) => {
    fake.seedLibrary(2);
    const [seeded] = fake.call('get_settings_overview') as Array<{ id: number }>;
    const detail = fake.call('get_setting_detail', { settingId: seeded.id }) as Record<
      string,
      unknown
    >;
    const store = (name: string, change: Record<string, unknown>) =>
      fake.call('save_setting', { setting: { ...detail, ...change, id: null, name } });
    store('default', { resize_width: 800, resize_height: 800, output_folder: '/out/default' });
    store('Web', { resize_width: 400, resize_height: 400, output_folder: '/out/web' });
    store('Print', { resize_width: 1200, resize_height: 1200, output_folder: '/out/print' });
    fake.addFolder('/home/ana/Trip', [{ name: 'pier.jpg' }]);
    for (const output of ['/out/default', '/out/web', '/out/print']) fake.addFolder(output, []);
    fake.answerFolderPicker('/home/ana/Trip');
    fake.answerFilePicker(['/home/ana/Desk/one.png']);
  });
  const presetPicker = page.getByRole('combobox', { name: 'Select setting' });
  await page.getByTestId('image-row').last().click();
  await expect(page.getByTestId('preview-info')).toContainText('Size: 800×600');

  const cases: Array<[string, string, string, string, string]> = [
    ['Select Folder', 'Folder selected successfully', 'Web', '400×300', '/home/ana/Trip'],
    ['Select Files', 'Files selected successfully', 'Print', '1200×900', '/home/ana/Desk'],
  ];
  for (const [title, done, preset, size, folder] of cases) {
    await page.evaluate(() => window.__vexloFake!.holdPickers());
    await button(page, title).click();
    await expect.poll(() => page.evaluate(() => window.__vexloFake!.openPickers())).toBe(1);
    await presetPicker.click();
    await page.getByRole('option', { name: preset }).click();
    await expect(page.getByTestId('preview-info')).toContainText(`Size: ${size}`);

    const shown = await toastAfter(page, done, () =>
      page.evaluate(() => window.__vexloFake!.releasePickers()),
    );
    await expect(shown).toBeVisible();
    await expect(presetPicker).toHaveText(preset);
    await expect(page.getByTestId('preview-info')).toContainText(`Size: ${size}`);
    const stored = await page.evaluate(() =>
      JSON.parse(localStorage.getItem('processingSettings')!),
    );
    expect(stored, `remembered after ${title}`).toMatchObject({
      lastInputFolder: folder,
      resizeWidth: Number(size.split('×')[0]),
    });
    const previews = await fakeCalls(page, 'generate_preview_image');
    expect(
      (previews.at(-1)!.args.settings as { resize_width: number }).resize_width,
      `last preview after ${title}`,
    ).toBe(Number(size.split('×')[0]));
  }

  // The run takes the preset in force and the folder just remembered.
  await page.getByRole('button', { name: 'Start Processing' }).click();
  await expect.poll(() => fakeCalls(page, 'process_images_batch').then((c) => c.length)).toBe(1);
  const [run] = await fakeCalls(page, 'process_images_batch');
  expect(run.args.settings).toMatchObject({ resize_width: 1200, output_folder: '/out/print' });
});
