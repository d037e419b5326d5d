import en from '../src/i18n/dictionaries/en';
import ja from '../src/i18n/dictionaries/ja';
import zhCn from '../src/i18n/dictionaries/zh-cn';
import { expect, test } from './fixtures';
import { openSettings } from './settingsPage';

// The dark overlay behind a dialog dims the whole window, wherever in the
// page the dialog is declared (here deep in the settings form).

const LANGUAGES = [
  ['en', en],
  ['zh-cn', zhCn],
  ['ja', ja],
] as const;

for (const [code, texts] of LANGUAGES) {
  test(`the index dialog's overlay covers the whole window (${code})`, async ({ page }) => {
    await openSettings(page);
    if (code !== 'en') {
      await page.locator('nav button[aria-label="Language"]').click();
      await page.locator(`[data-language="${code}"]`).click();
    }
    await page.getByRole('button', { name: '{index}', exact: true }).click();
    await expect(page.getByRole('dialog')).toContainText(texts.settings.indexVariableSettings);
    const viewport = page.viewportSize()!;
    expect(await page.getByTestId('dialog-overlay').boundingBox()).toEqual({
      x: 0,
      y: 0,
      width: viewport.width,
      height: viewport.height,
    });
  });
}
