import type { Locator, Page } from '@playwright/test';
import type { SettingDetail } from '../src/presets/storedPreset';
import { expect } from './fixtures';
import { fakeCall } from './fakeSetup';

// The settings page runs against the in-page fake of the native side, whose
// store lives as long as the page: moves within the app keep it, a reload resets it.

export const modeLine = (page: Page) => page.getByTestId('editor-mode');
export const rows = (page: Page) => page.locator('[data-preset-id]');
export const rowNames = (page: Page) => rows(page).getByTestId('preset-name').allTextContents();
export { toast } from './toasts';

export async function openSettings(page: Page, path = '/settings') {
  await page.goto(path);
  await expect(page.getByTestId('preset-list')).not.toContainText('Loading settings...');
}

/** Moves within the app, as a link would, keeping the fake's store. */
export async function moveTo(page: Page, path: string) {
  await page.evaluate((target) => {
    history.pushState({}, '', target);
    dispatchEvent(new PopStateEvent('popstate'));
  }, path);
}

/** Opens a select by its label and clicks one of its entries. */
export async function choose(page: Page, label: string, option: string | RegExp) {
  await page.getByLabel(label, { exact: true }).click();
  await page.getByRole('option', { name: option }).click();
}

/** Empties a field the way a person does: to its end, then Backspace until nothing is left. */
export async function clearWithBackspace(field: Locator) {
  await field.click();
  await field.press('End');
  for (let left = (await field.inputValue()).length; left > 0; left--) {
    await field.press('Backspace');
  }
  await expect(field).toHaveValue('');
}

/** The preset as the fake's store holds it. */
export const storedPreset = (page: Page, settingId: number) =>
  fakeCall<SettingDetail>(page, 'get_setting_detail', { settingId });

/** The id of the preset the editor shows (its row is marked). */
export async function shownPresetId(page: Page) {
  return Number(await page.locator('[data-preset-id].bg-blue-50').getAttribute('data-preset-id'));
}
