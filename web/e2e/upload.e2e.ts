import type { Page } from '@playwright/test';
import { join } from 'node:path';
import type { FakeFile } from '../src/testing/fake/imageFiles';
import { expect, test } from './fixtures';
import { fakeCalls, openLibrary, rowNames, toast } from './libraryPage';
import { recordToasts, toastsGone, toastsSeen } from './toasts';

const uploadButton = (page: Page) => page.locator('aside button[aria-label="Mobile Upload"]');
const dialog = (page: Page) => page.getByRole('dialog', { name: 'Mobile Upload' });
const qrCode = (page: Page) => page.getByRole('img', { name: 'QR Code' });
const total = (page: Page) => page.getByTestId('total-images');

/** A phone sends photos to the fake's upload server; their stored paths (null: nobody listens). */
const sendFromPhone = (page: Page, photos: FakeFile[]) =>
  page.evaluate((list) => list.map((photo) => window.__vexloFake!.uploadFromPhone(photo)), photos);

const nameOf = (path: string | null) => path!.slice(path!.lastIndexOf('/') + 1);

/** Every upload toast shown so far (recorded, as each leaves after two seconds). */
const uploadToasts = async (page: Page) =>
  (await toastsSeen(page)).filter((shown) => shown.startsWith('Mobile upload successful'));
const uploadToast = (path: string | null) =>
  `Mobile upload successful | Added ${nameOf(path)} to library`;

/**
 * The entries that the intake saved: one record each, without a thumbnail
 * name (the image list saves an entry again once it has read its details).
 */
async function intakeSaves(page: Page) {
  const saved = (await fakeCalls(page, 'save_file_items')).flatMap(
    (call) => call.args.items as Array<Record<string, unknown>>,
  );
  return saved.filter((entry) => entry.thumbnail_name === '');
}

async function openServing(page: Page) {
  await openLibrary(page);
  await uploadButton(page).click();
  await expect(qrCode(page)).toBeVisible();
}

test('the code appears no earlier than a second after the ready toast', async ({
  page,
  artifacts,
}) => {
  // The page's clock, stopped once the page has loaded: from then on only the
  // test moves its time, so "one second" is exact.
  await page.clock.install();
  await openLibrary(page);
  await page.clock.pauseAt(Date.now() + 60_000);

  await uploadButton(page).click();
  await expect(dialog(page).getByText('Starting service...')).toBeVisible();
  await page.clock.runFor(1);
  await expect(toast(page, 'Mobile Upload Ready')).toContainText('Service is running on port 9188');
  expect(await fakeCalls(page, 'start_http_server')).toEqual([
    { cmd: 'start_http_server', args: { port: 9188 } },
  ]);

  await page.clock.runFor(998);
  await page.waitForTimeout(100);
  await expect(qrCode(page)).toHaveCount(0);
  await expect(dialog(page).getByText('Starting service...')).toBeVisible();
  expect(await fakeCalls(page, 'get_server_qr_code')).toHaveLength(0);

  await page.clock.runFor(3);
  await expect(qrCode(page)).toBeVisible();
  expect(await fakeCalls(page, 'get_server_qr_code')).toHaveLength(1);
  await page.clock.resume();

  expect(await qrCode(page).evaluate((img: HTMLImageElement) => img.naturalWidth)).toBeGreaterThan(
    0,
  );
  await expect(qrCode(page)).toHaveCSS('width', '128px');
  await expect(dialog(page).getByText('Scan with your mobile device')).toBeVisible();
  await expect(dialog(page).getByRole('button', { name: 'Stop Service' })).toBeVisible();
  await expect(uploadButton(page)).toHaveCSS('background-color', 'rgb(0, 113, 227)');
  await toastsGone(page);
  await page.screenshot({ path: join(artifacts, 'web-library-mobile-upload.png') });
});

test('Escape stops the service, and the phone then reaches nobody', async ({ page }) => {
  await openServing(page);
  await page.keyboard.press('Escape');
  await expect(toast(page, 'Mobile Upload Stopped')).toContainText(
    'Mobile upload service has been stopped',
  );
  await expect(dialog(page)).toHaveCount(0);
  expect(await fakeCalls(page, 'stop_http_server')).toHaveLength(1);
  await expect(uploadButton(page)).not.toHaveCSS('background-color', 'rgb(0, 113, 227)');
  expect(await sendFromPhone(page, [{ name: 'late.jpg' }])).toEqual([null]);

  // A new start shows the code again.
  await uploadButton(page).click();
  await expect(qrCode(page)).toBeVisible();
});

test('two photos sent close together give two pending entries and two toasts', async ({ page }) => {
  await recordToasts(page);
  await openServing(page);
  const paths = await sendFromPhone(page, [
    { name: 'IMG_0001.JPG', width: 4032, height: 3024 },
    { name: 'IMG_0002.JPG', width: 3024, height: 4032 },
  ]);
  await expect.poll(() => uploadToasts(page)).toEqual(paths.map(uploadToast));
  // The dialog stays up and keeps serving.
  await expect(qrCode(page)).toBeVisible();
  await expect(total(page)).toHaveText('Total: 2 images.');
  expect((await rowNames(page)).sort()).toEqual(paths.map(nameOf).sort());

  const saved = await intakeSaves(page);
  expect(saved.map((entry) => entry.filepath).sort()).toEqual([...paths].sort());
  for (const entry of saved) {
    expect(entry).toMatchObject({ processing_status: 'pending' });
    expect(entry).not.toHaveProperty('id');
  }
});

const failures: Array<[string, (page: Page) => Promise<unknown>, string]> = [
  [
    'a photo deleted before it was read',
    async (page) => {
      await page.evaluate(() =>
        window.__vexloFake!.failCommand('get_image_file_info', 'File does not exist'),
      );
      return sendFromPhone(page, [{ name: 'gone.jpg' }]);
    },
    'Uploaded file no longer exists',
  ],
  [
    'a photo no decoder reads',
    (page) => sendFromPhone(page, [{ name: 'IMG_0003.HEIC', readable: false }]),
    'Uploaded file is not a supported image format',
  ],
];

for (const [situation, send, message] of failures) {
  test(`${situation} is reported as "${message}" and not listed`, async ({ page }) => {
    await openServing(page);
    await send(page);
    await expect(toast(page, 'Failed to process uploaded file')).toContainText(message);
    expect(await fakeCalls(page, 'save_file_items')).toHaveLength(0);
    await expect(total(page)).toHaveText('Total: 0 images.');
  });
}

test('leaving the page and coming back does not double the intake', async ({ page }) => {
  await recordToasts(page);
  await openLibrary(page);
  // A server that runs on while the dialog is hidden, as after a start that
  // the user closed before it had answered.
  await page.evaluate(() => window.__vexloFake!.call('start_http_server', { port: 9188 }));

  for (let visit = 1; visit <= 2; visit++) {
    await page.click('nav button[aria-label="Settings"]');
    await page.waitForSelector('[data-page="settings"]');
    const [away] = await sendFromPhone(page, [{ name: `away-${visit}.jpg` }]);
    await page.click('nav button[aria-label="Image Library"]');
    await page.waitForSelector('[data-testid="image-list"]');
    await page.waitForTimeout(100);
    // Stored by the server, never read by a page that was not shown.
    expect(
      (await fakeCalls(page, 'get_image_file_info')).filter((c) => c.args.filePath === away),
    ).toHaveLength(0);
  }

  const [path] = await sendFromPhone(page, [{ name: 'home.jpg' }]);
  await expect.poll(() => uploadToasts(page)).toEqual([uploadToast(path)]);
  await expect(total(page)).toHaveText('Total: 1 images.');
  await page.waitForTimeout(200);
  expect(await uploadToasts(page)).toEqual([uploadToast(path)]);
  expect(
    (await fakeCalls(page, 'get_image_file_info')).filter((c) => c.args.filePath === path),
  ).toHaveLength(1);
  expect(await intakeSaves(page)).toHaveLength(1);
});
