import type { Page } from '@playwright/test';
import type { SettingDetail } from '../src/presets/storedPreset';
import { scriptFake } from './fakeSetup';
import { expect, test } from './fixtures';
import {
  choose,
  clearWithBackspace,
  openSettings,
  rows,
  shownPresetId,
  storedPreset,
  toast,
} from './settingsPage';
import { toastAfter } from './toasts';

// The form as a person edits it: real key presses and clicks, then Save, then
// what the store holds.

const field = (page: Page, label: string) => page.getByLabel(label, { exact: true });

/** Gives the shown preset an existing output folder (from the fake picker), so Save can pass. */
async function pickOutputFolder(page: Page) {
  await page.getByRole('button', { name: 'Open Folder Location', exact: true }).click();
  await expect(field(page, 'Output Folder')).toHaveValue('/home/user/Pictures/Vexlo');
}

/** Saves; the toast of an earlier Save may still be on screen. */
async function save(page: Page) {
  const saved = await toastAfter(page, 'Setting updated successfully', () =>
    page.getByRole('button', { name: 'Save Setting' }).click(),
  );
  await expect(saved).toBeVisible();
}

/** Stores presets made from the seeded Default with some settings changed. */
function seedPresets(page: Page, presets: Array<Partial<SettingDetail> & { name: string }>) {
  return scriptFake(
    page,
    (fake, list) => {
      const base = fake.call('get_setting_detail', { settingId: 1 }) as Record<string, unknown>;
      for (const preset of list) {
        fake.call('save_setting', {
          setting: { ...base, id: null, description: '', ...preset },
        });
      }
    },
    presets,
  );
}

test('number fields can be emptied and typed over, and save what was typed', async ({ page }) => {
  await openSettings(page);
  await pickOutputFolder(page);
  const cases: Array<[label: string, before: string, typed: string]> = [
    ['Width (px)', '1920', '800'],
    ['Height (px)', '1080', '600'],
    ['Font Size', '24', '36'],
  ];
  for (const [label, before, typed] of cases) {
    await expect(field(page, label)).toHaveValue(before);
    // Nothing is pushed back into the field while it is empty.
    await clearWithBackspace(field(page, label));
    await page.keyboard.type(typed);
    await expect(field(page, label)).toHaveValue(typed);
  }
  await save(page);
  expect(await storedPreset(page, await shownPresetId(page))).toMatchObject({
    resize_width: 800,
    resize_height: 600,
    watermark_font_size: 36,
  });
});

test('an emptied number field, once left, shows and keeps the value it reads as', async ({
  page,
}) => {
  await openSettings(page);
  await pickOutputFolder(page);
  const cases: Array<[label: string, shown: string]> = [
    ['Width (px)', '0'],
    ['Font Size', '24'],
  ];
  for (const [label, shown] of cases) {
    await clearWithBackspace(field(page, label));
    await field(page, label).press('Tab');
    await expect(field(page, label)).toHaveValue(shown);
  }
  await save(page);
  expect(await storedPreset(page, await shownPresetId(page))).toMatchObject({
    resize_width: 0,
    watermark_font_size: 24,
  });
});

test('the index token dialog takes its numbers as typed after Backspace', async ({ page }) => {
  await openSettings(page);
  await pickOutputFolder(page);
  await page.getByRole('button', { name: '{index}', exact: true }).click();
  const dialog = page.getByRole('dialog');
  const cases: Array<[label: string, typed: string]> = [
    ['Padding digits', '5'],
    ['Start number', '7'],
  ];
  for (const [label, typed] of cases) {
    await expect(dialog.getByLabel(label, { exact: true })).toHaveValue('1');
    await clearWithBackspace(dialog.getByLabel(label, { exact: true }));
    await page.keyboard.type(typed);
    await expect(dialog.getByLabel(label, { exact: true })).toHaveValue(typed);
  }
  await expect(page.getByTestId('index-token')).toHaveText('{#####:7}');
  await dialog.getByRole('button', { name: 'Insert', exact: true }).click();
  await expect(field(page, 'Naming Pattern')).toHaveValue('{original_name}{#####:7}');
  await save(page);
  expect((await storedPreset(page, await shownPresetId(page))).rename_pattern).toBe(
    '{original_name}{#####:7}',
  );
});

test('a colour the engine cannot read is refused at Save; #RGB and #RRGGBB are stored', async ({
  page,
}) => {
  await openSettings(page);
  await pickOutputFolder(page);
  const id = await shownPresetId(page);
  const colour = page.locator('input[placeholder="#FFFFFF"]');
  const swatch = page.locator('input[type="color"]');
  const warning = page.getByText(
    'Color must be # followed by 3 or 6 hexadecimal digits, like #FFF or #FFFFFF',
  );

  await clearWithBackspace(colour);
  await expect(warning).toHaveCount(0);
  await page.keyboard.type('#ZZZ123');
  await expect(colour).toHaveValue('#ZZZ123');
  await expect(warning).toBeVisible();
  await expect(swatch).toHaveValue('#ffffff');
  await page.getByRole('button', { name: 'Save Setting' }).click();
  await expect(toast(page, 'Failed to save setting')).toContainText(
    'Color must be # followed by 3 or 6 hexadecimal digits',
  );
  expect((await storedPreset(page, id)).watermark_color).toBe('#FFFFFF');

  const valid: Array<[typed: string, swatchShows: string]> = [
    ['#0A0', '#00aa00'],
    ['#12ab9F', '#12ab9f'],
  ];
  for (const [typed, swatchShows] of valid) {
    await clearWithBackspace(colour);
    await page.keyboard.type(typed);
    await expect(warning).toHaveCount(0);
    await expect(swatch).toHaveValue(swatchShows);
    await save(page);
    expect((await storedPreset(page, id)).watermark_color).toBe(typed);
  }
});

test('choosing the entry an empty value is shown as stores it', async ({ page }) => {
  await seedPresets(page, [
    { name: 'Blank', resize_preset: '', resize_filter: '', watermark_font_family: '' },
  ]);
  await openSettings(page);
  await rows(page).filter({ hasText: 'Blank' }).click();
  await expect(field(page, 'Name *')).toHaveValue('Blank');
  await pickOutputFolder(page);
  await expect(field(page, 'Size Preset')).toHaveText('Custom');
  await expect(field(page, 'Resize Filter')).toHaveText('Lanczos');
  await expect(field(page, 'Font Family')).toHaveText('Arial');

  await choose(page, 'Size Preset', /^Custom/);
  await choose(page, 'Resize Filter', /^Lanczos /);
  // By keyboard: open the list, then Enter on the entry it starts at.
  await field(page, 'Font Family').focus();
  await page.keyboard.press('Enter');
  await expect(page.getByRole('option', { name: /^Arial/ })).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(page.getByRole('listbox')).toHaveCount(0);
  await choose(page, 'DPI (Dots Per Inch)', '300 DPI');
  await save(page);
  const id = await shownPresetId(page);
  expect(await storedPreset(page, id)).toMatchObject({
    resize_preset: 'custom',
    resize_filter: 'Lanczos',
    watermark_font_family: 'Arial',
    dpi: 300,
  });
});

test('choosing the current size preset again sets its width and height', async ({ page }) => {
  await seedPresets(page, [
    { name: 'Banner', resize_preset: 'web-banner', resize_width: 800, resize_height: 600 },
  ]);
  await openSettings(page);
  await rows(page).filter({ hasText: 'Banner' }).click();
  await expect(field(page, 'Name *')).toHaveValue('Banner');
  await pickOutputFolder(page);
  await choose(page, 'Size Preset', /^1920 x 1080 \(Web Banner\)/);
  await save(page);
  expect(await storedPreset(page, await shownPresetId(page))).toMatchObject({
    resize_preset: 'web-banner',
    resize_width: 1920,
    resize_height: 1080,
  });
});

test('letters typed on the closed font select choose the font they begin, and it is saved', async ({
  page,
}) => {
  await openSettings(page);
  await pickOutputFolder(page);
  const fontSelect = field(page, 'Font Family');
  await expect(fontSelect).toHaveText('Arial');
  await expect(fontSelect).toBeEnabled();
  // Tab from the field before it, then type as a person picks from a list.
  await field(page, 'Watermark Text').click();
  await page.keyboard.press('Tab');
  await expect(fontSelect).toBeFocused();
  await page.keyboard.type('Ge');
  await expect(fontSelect).toHaveText('Georgia');
  await expect(page.getByRole('listbox')).toHaveCount(0);
  await save(page);
  expect((await storedPreset(page, await shownPresetId(page))).watermark_font_family).toBe(
    'Georgia',
  );
});
