import type { Page } from '@playwright/test';
import { fakeCall } from './fakeSetup';
import { expect, test } from './fixtures';
import { fakeCalls, openLibrary } from './libraryPage';

// The image list's loader against native calls that are slow to answer, or
// never answer: the in-page fake holds chosen calls until a test releases them.

const photo = (n: number) => `/seeded/photo_${String(n).padStart(5, '0')}.jpg`;
const thumbnails = (page: Page) => page.locator('[data-testid="image-row"] img');
const heldCalls = (page: Page, cmd: string) =>
  page.evaluate((name) => window.__vexloFake!.heldCalls(name), cmd);
const thumbnailRequests = async (page: Page, paths: string[]) =>
  (await fakeCalls(page, 'generate_thumbnail_file')).filter((call) =>
    paths.includes(call.args.filePath as string),
  ).length;

/** The entries of list page `n` of 41 seeded ones, newest first. */
const pageOf41 = (n: number) => Array.from({ length: 20 }, (_, i) => photo(41 - (n - 1) * 20 - i));

test('a thumbnail call that never answers holds up neither the rest of its page nor the next', async ({
  page,
}) => {
  await openLibrary(page, (fake) => {
    fake.seedLibrary(41);
    fake.holdCommand('generate_thumbnail_file', { filePath: '/seeded/photo_00041.jpg' });
  });
  await expect(thumbnails(page)).toHaveCount(19);
  await page.getByRole('button', { name: 'Next' }).click();
  await expect(page.getByTestId('image-row').first()).toContainText('photo_00021.jpg');
  await expect(thumbnails(page)).toHaveCount(20);
  expect(await heldCalls(page, 'generate_thumbnail_file')).toBe(1);
});

test("page 2's requests are made while page 1's calls are still held", async ({ page }) => {
  await openLibrary(page, (fake) => {
    fake.seedLibrary(41);
    fake.holdCommand('generate_thumbnail_file');
  });
  // Page 1's first entries wait on the native side.
  await expect.poll(() => heldCalls(page, 'generate_thumbnail_file')).toBe(5);
  await page.getByRole('button', { name: 'Next' }).click();
  await expect.poll(() => thumbnailRequests(page, pageOf41(2))).toBe(5);
  expect(await thumbnailRequests(page, pageOf41(1))).toBe(5);
  expect(await heldCalls(page, 'generate_thumbnail_file')).toBe(10);

  // Once answered, page 2 fills and page 1's late answers stay off it.
  await page.evaluate(() => window.__vexloFake!.releaseCommand('generate_thumbnail_file'));
  await expect(thumbnails(page)).toHaveCount(20);
  await expect(page.locator(`img[alt="photo_00041.jpg"]`)).toHaveCount(0);
});

test('details that arrive after a run save without undoing the status the run stored', async ({
  page,
}) => {
  const folder = '/home/ana/Pictures/Trip';
  const late = `${folder}/pier.jpg`;
  await openLibrary(
    page,
    (fake, held) => {
      fake.addFolder('/home/ana/Pictures/Trip', [{ name: 'harbour.jpg' }, { name: 'pier.jpg' }]);
      fake.answerFilePicker(['/home/ana/Pictures/Trip/harbour.jpg', held]);
      fake.addFolder('./output', []);
      fake.holdCommand('get_file_metadata', { filePath: held });
    },
    late,
  );
  await expect(page.getByRole('combobox', { name: 'Select setting' })).toContainText('Default');
  await page.locator('button[aria-label="Select Files"]').click();
  await expect.poll(() => heldCalls(page, 'get_file_metadata')).toBe(1);

  await page.getByRole('button', { name: 'Start Processing' }).click();
  const rowStatus = (name: string) =>
    page.getByTestId('image-row').filter({ hasText: name }).locator('[data-status]');
  await expect(rowStatus('pier.jpg')).toHaveAttribute('data-status', 'completed');
  await expect(rowStatus('harbour.jpg')).toHaveAttribute('data-status', 'completed');

  const savesBefore = (await fakeCalls(page, 'save_file_items')).length;
  await page.evaluate(() => window.__vexloFake!.releaseCommand('get_file_metadata'));
  await expect
    .poll(async () => (await fakeCalls(page, 'save_file_items')).length)
    .toBeGreaterThan(savesBefore);
  const statusesWritten = (await fakeCalls(page, 'save_file_items'))
    .slice(savesBefore)
    .flatMap((call) => call.args.items as Array<{ filepath: string; processing_status: string }>)
    .filter((item) => item.filepath === late)
    .map((item) => item.processing_status);
  expect(statusesWritten).toContain('completed');
  expect(statusesWritten.filter((status) => status !== 'completed')).toEqual([]);
  await expect(page.getByTestId('image-row').filter({ hasText: 'pier.jpg' })).toContainText(
    '4000×3000',
  );
  const stored = await fakeCall<{ processing_status: string; width: number }>(
    page,
    'get_file_item_by_path',
    { filepath: late },
  );
  expect(stored).toMatchObject({ processing_status: 'completed', width: 4000 });
  await expect(rowStatus('pier.jpg')).toHaveAttribute('data-status', 'completed');
});
