import type { Page } from '@playwright/test';
import type { FakeControl } from '../src/testing/fake/fakeControl';
import { expect, test } from './fixtures';
import { fakeCalls, openLibrary } from './libraryPage';
import { modeLine, openSettings, rowNames, rows, toast } from './settingsPage';
import { scriptFake } from './fakeSetup';

// The native side answers commands in any order. An answer that comes back
// after the user has chosen something else must not take that choice back.

/**
 * Stores presets named `names` (newest last, widths 400, 800, 1200...) beside
 * the seeded Default, and holds the answer for the detail of `held`.
 */
function storePresets(fake: FakeControl, { names, held }: { names: string[]; held: string }) {
  const [seeded] = fake.call('get_settings_overview') as Array<{ id: number }>;
  const detail = fake.call('get_setting_detail', { settingId: seeded.id }) as Record<
    string,
    unknown
  >;
  names.forEach((name, index) => {
    // Apart in time, so that the list's newest-first order is theirs.
    for (const start = Date.now(); Date.now() - start < 5;);
    const side = 400 * (index + 1);
    const id = fake.call('save_setting', {
      setting: { ...detail, id: null, name, resize_width: side, resize_height: side },
    }) as number;
    if (name === held) fake.holdCommand('get_setting_detail', { settingId: id });
  });
}

test.beforeEach(async ({ page }) => {
  // The fake's setup runs in the page, from its text: it finds the helper there.
  await page.addInitScript(`window.storePresets = ${storePresets.toString()}`);
});

const release = (page: Page) =>
  page.evaluate(() => window.__vexloFake!.releaseCommand('get_setting_detail'));

test('a preset chosen in the library picker stays when an earlier choice answers late', async ({
  page,
}) => {
  await openLibrary(
    page,
    (fake, presets) => {
      fake.seedLibrary(2);
      (window as unknown as { storePresets: typeof storePresets }).storePresets(fake, presets);
    },
    { names: ['default', 'Web', 'Print'], held: 'Web' },
  );
  const picker = page.getByRole('combobox', { name: 'Select setting' });
  await expect(picker).toHaveText('default');
  await page.getByTestId('image-row').first().click();
  await expect(page.getByTestId('preview-info')).toContainText('Size: 400×300');

  await picker.click();
  await page.getByRole('option', { name: 'Web' }).click();
  await picker.click();
  await page.getByRole('option', { name: 'Print' }).click();
  await expect(picker).toHaveText('Print');
  await expect(page.getByTestId('preview-info')).toContainText('Size: 1200×900');

  await release(page);
  await expect
    .poll(() => page.evaluate(() => window.__vexloFake!.heldCalls('get_setting_detail')))
    .toBe(0);
  // Past the late answer's render.
  await page.evaluate(() => new Promise((done) => setTimeout(done, 200)));
  await expect(picker).toHaveText('Print');
  await expect(page.getByTestId('preview-info')).toContainText('Size: 1200×900');
  const widths = (await fakeCalls(page, 'generate_preview_image')).map(
    (call) => (call.args.settings as { resize_width: number }).resize_width,
  );
  expect(widths).not.toContain(800);
});

test.describe('the settings page', () => {
  for (const [what, held] of [
    ['the preset the page opens by itself', 'Newest'],
    ['a row clicked before', 'Middle'],
  ] as const) {
    test(`keeps the clicked preset when ${what} answers late`, async ({ page }) => {
      await scriptFake(
        page,
        (fake, presets) =>
          (window as unknown as { storePresets: typeof storePresets }).storePresets(fake, presets),
        { names: ['Oldest', 'Middle', 'Newest'], held },
      );
      await openSettings(page);
      const row = (name: string) => rows(page).filter({ hasText: name });
      if (held === 'Middle') {
        await expect(modeLine(page)).toHaveText('Edit: Newest');
        await row('Middle').click();
      }
      await expect
        .poll(() => page.evaluate(() => window.__vexloFake!.heldCalls('get_setting_detail')))
        .toBe(1);
      await row('Oldest').click();
      await expect(modeLine(page)).toHaveText('Edit: Oldest');

      await release(page);
      await expect
        .poll(() => page.evaluate(() => window.__vexloFake!.heldCalls('get_setting_detail')))
        .toBe(0);
      await page.evaluate(() => new Promise((done) => setTimeout(done, 200)));
      await expect(modeLine(page)).toHaveText('Edit: Oldest');
      await expect(page.getByLabel('Name *', { exact: true })).toHaveValue('Oldest');
    });
  }
});

test('what is typed while a save runs stays in the form, and the next Save updates', async ({
  page,
}) => {
  await openSettings(page);
  await page.getByRole('button', { name: 'New Setting', exact: true }).click();
  const name = page.getByLabel('Name *', { exact: true });
  await name.click();
  await page.keyboard.type('Prints');
  await page.getByRole('button', { name: 'Open Folder Location', exact: true }).click();
  await page.evaluate(() => window.__vexloFake!.holdCommand('save_setting'));
  await page.getByRole('button', { name: 'Save Setting' }).click();
  await expect
    .poll(() => page.evaluate(() => window.__vexloFake!.heldCalls('save_setting')))
    .toBe(1);

  await name.click();
  await name.press('End');
  await page.keyboard.type(' A4');
  await page.evaluate(() => window.__vexloFake!.releaseCommand('save_setting'));
  await expect(toast(page, 'Setting created successfully')).toBeVisible();
  await expect(name).toHaveValue('Prints A4');
  await expect(modeLine(page)).toHaveText('Edit: Prints A4');

  await page.getByRole('button', { name: 'Save Setting' }).click();
  await expect(toast(page, 'Setting updated successfully')).toBeVisible();
  await expect.poll(() => rowNames(page)).toEqual(['Prints A4', 'Default']);
});
