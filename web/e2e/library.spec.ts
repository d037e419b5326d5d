import { join } from 'node:path';
import { expect, test } from './fixtures';
import { fakeCalls, openLibrary, rowNames, toast } from './libraryPage';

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
  await page.click('button[title="Select Folder"]');
  await expect(toast(page, 'Folder selected successfully')).toContainText('Found 7 images');
  await expect(page.locator('[data-testid="image-row"] img')).toHaveCount(7);
  await page.click('[data-testid="image-row"] >> nth=2');
  await expect(page.getByTestId('preview-picture')).toHaveCSS('opacity', '1');
  await expect(page.getByTestId('preview-info')).toContainText('Compression');
  await page.waitForTimeout(2500);
  await page.screenshot({ path: join(artifacts, 'web-library-images.png') });
  expect(await rowNames(page)).toHaveLength(7);
  expect(await fakeCalls(page, 'generate_preview_image')).toHaveLength(1);
});
