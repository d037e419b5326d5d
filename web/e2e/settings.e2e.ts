import type { Page } from '@playwright/test';
import { join } from 'node:path';
import ja from '../src/i18n/dictionaries/ja';
import { expect, test } from './fixtures';
import { choose, modeLine, moveTo, openSettings, rowNames, rows, toast } from './settingsPage';

/** A new preset with the output folder from the (fake) folder picker. */
async function createPreset(page: Page, name: string) {
  await page.getByRole('button', { name: 'New Setting', exact: true }).click();
  await page.getByLabel('Name *', { exact: true }).fill(name);
  await page.getByRole('button', { name: 'Open Folder Location', exact: true }).click();
  await expect(page.getByLabel('Output Folder', { exact: true })).toHaveValue(
    '/home/user/Pictures/Vexlo',
  );
  await page.getByRole('button', { name: 'Save Setting' }).click();
  await expect(toast(page, 'Setting created successfully')).toBeVisible();
}

test('Save refuses an empty name and a missing output folder with their texts', async ({
  page,
}) => {
  await openSettings(page);
  await page.getByRole('button', { name: 'New Setting', exact: true }).click();
  await expect(modeLine(page)).toHaveText('Create new setting');
  await page.getByLabel('Name *', { exact: true }).fill('   ');
  await page.getByRole('button', { name: 'Save Setting' }).click();
  await expect(toast(page, 'Please enter a name for the setting')).toBeVisible();

  await page.getByLabel('Name *', { exact: true }).fill('Prints');
  await page.getByRole('button', { name: 'Save Setting' }).click();
  const missing = toast(page, 'Output folder does not exist');
  await expect(missing).toContainText('The output folder "./output" does not exist.');
  await expect(modeLine(page)).toHaveText('Create new setting');
  expect(await rowNames(page)).toEqual(['Default']);
});

test('a new preset is saved with its generated description and listed first', async ({ page }) => {
  await openSettings(page);
  await page.getByRole('button', { name: 'New Setting', exact: true }).click();
  await page.getByLabel('Name *', { exact: true }).fill('Web Export');
  await page.getByLabel('Resize', { exact: true }).click();
  await choose(page, 'Size Preset', '400 x 300 (Web Thumbnail)');
  await expect(page.getByLabel('Width (px)', { exact: true })).toHaveCount(0);
  await choose(page, 'Output Format', 'PNG - Portable Network Graphics');
  await expect(page.getByText('Compression Level (0-100)')).toBeVisible();
  await page.getByRole('button', { name: 'Open Folder Location', exact: true }).click();
  await expect(page.getByLabel('Output Folder', { exact: true })).toHaveValue(
    '/home/user/Pictures/Vexlo',
  );
  await page.getByRole('button', { name: 'Save Setting' }).click();

  await expect(toast(page, 'Setting created successfully')).toBeVisible();
  await expect(modeLine(page)).toHaveText('Edit: Web Export');
  await expect(page.getByLabel('Description', { exact: true })).toHaveValue(
    'Resize 400x300, Format: PNG',
  );
  expect(await rowNames(page)).toEqual(['Web Export', 'Default']);
  await expect(rows(page).first()).toContainText('Resize 400x300, Format: PNG');
  await expect(rows(page).first()).toContainText('Just now');
  await expect(rows(page).first()).toHaveClass(/bg-blue-50/);
});

test('?id opens that preset, and Save then returns to the library', async ({ page }) => {
  await openSettings(page);
  await createPreset(page, 'Newest');
  const defaultId = await rows(page).nth(1).getAttribute('data-preset-id');

  await moveTo(page, `/settings?id=${defaultId}`);
  await expect(modeLine(page)).toHaveText('Edit: Default');
  await expect(page.getByLabel('Watermark Text', { exact: true })).toHaveValue('COPYRIGHT');
  await page.getByRole('button', { name: 'Save Setting' }).click();
  await expect(toast(page, 'Output folder does not exist')).toBeVisible();
  expect(new URL(page.url()).pathname, 'stays after a failed save').toBe('/settings');

  await page.getByRole('button', { name: 'Open Folder Location', exact: true }).click();
  await page.getByRole('button', { name: 'Save Setting' }).click();
  await page.waitForURL('**/library');
  await moveTo(page, '/settings');
  await expect(modeLine(page)).toHaveText('Edit: Default');
  await expect(page.getByLabel('Output Folder', { exact: true })).toHaveValue(
    '/home/user/Pictures/Vexlo',
  );
});

test('deleting "Default" brings it back at once under a new id', async ({ page }) => {
  await openSettings(page);
  const oldId = await rows(page).first().getAttribute('data-preset-id');
  await rows(page).first().getByRole('button', { name: 'Delete setting', exact: true }).click();
  const dialog = page.getByRole('dialog');
  await expect(dialog).toContainText(
    'Are you sure you want to delete "Default"? This action cannot be undone.',
  );
  await dialog.getByRole('button', { name: 'Delete' }).click();

  await expect(toast(page, 'Setting deleted successfully')).toBeVisible();
  await expect(dialog).toHaveCount(0);
  await expect(modeLine(page)).toHaveText('Select a setting to edit');
  expect(await rowNames(page)).toEqual(['Default']);
  expect(await rows(page).first().getAttribute('data-preset-id')).not.toBe(oldId);
});

test('a name another preset has shows the native text and stores nothing', async ({ page }) => {
  await openSettings(page);
  await page.getByRole('button', { name: 'New Setting', exact: true }).click();
  await page.getByLabel('Name *', { exact: true }).fill('Default');
  // A blank output folder is not checked.
  await page.getByLabel('Output Folder', { exact: true }).fill('');
  await page.getByRole('button', { name: 'Save Setting' }).click();
  const failure = toast(page, 'Failed to save setting');
  await expect(failure).toContainText(
    'Failed to save setting: UNIQUE constraint failed: settings.name',
  );
  await expect(modeLine(page)).toHaveText('Create new setting');
  expect(await rowNames(page)).toEqual(['Default']);
});

test('Clear All empties the list until the page loads again', async ({ page }) => {
  await openSettings(page);
  await createPreset(page, 'Second');
  await page.getByRole('button', { name: 'Clear All Settings', exact: true }).click();
  const dialog = page.getByRole('dialog');
  await expect(dialog).toContainText('Are you sure you want to delete all settings?');
  await dialog.getByRole('button', { name: 'Clear All Settings' }).click();

  await expect(toast(page, 'All settings cleared successfully')).toBeVisible();
  await expect(page.getByTestId('preset-list')).toContainText('No settings');
  await expect(
    page.getByRole('button', { name: 'Clear All Settings', exact: true }),
  ).toBeDisabled();
  await expect(modeLine(page)).toHaveText('Select a setting to edit');

  await moveTo(page, '/library');
  await moveTo(page, '/settings');
  await expect.poll(() => rowNames(page)).toEqual(['Default']);
});

test('the form in Japanese', async ({ page, artifacts }) => {
  await openSettings(page);
  await page.click('nav button[aria-label="Language"]');
  await page.click('[data-language="ja"]');
  await expect(modeLine(page)).toHaveText(`${ja.settingsPage.edit}: Default`);
  for (const text of [
    ja.settingsPage.basicInfo,
    ja.settings.output,
    ja.settings.resize,
    ja.settings.fit,
    ja.settings.textWatermark,
    ja.settings.renameFiles,
  ]) {
    await expect(page.getByText(text, { exact: true }).first()).toBeVisible();
  }
  await expect(page.getByRole('button', { name: ja.settingsPage.saveSetting })).toBeVisible();
  // Option labels stay English in every language; positions follow the language.
  await expect(page.getByLabel(ja.settings.outputFormat, { exact: true })).toHaveText(
    /JPEG - Joint Photographic Experts Group/,
  );
  await expect(page.getByLabel(ja.settings.position, { exact: true })).toHaveText(
    ja.settings.bottomRight,
  );
  // Tall enough for the whole form without scrolling its pane.
  await page.setViewportSize({ width: 1200, height: 2300 });
  await expect(page.getByText(ja.settings.clickToInsertVariables)).toBeInViewport();
  await page.screenshot({ path: join(artifacts, 'web-settings-ja.png') });
});
