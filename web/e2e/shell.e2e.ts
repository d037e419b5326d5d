import type { Page } from '@playwright/test';
import { calls, fakeShellScript, waitForCall } from './fakeShell';
import { expect, test } from './fixtures';

// The shell runs the product build, which holds no stand-in native side.
test.use({ baseURL: process.env.VEXLO_E2E_PRODUCT_URL });

const count = async (page: Page, cmd: string) =>
  (await calls(page)).filter((name) => name === cmd).length;

async function openInShell(page: Page, path = '/') {
  await page.addInitScript(fakeShellScript);
  await page.goto(path);
  await page.waitForSelector('[data-testid="title-bar"]');
  await waitForCall(page, 'is_window_maximized');
}

test('inside the shell the page announces itself once and speaks the message protocol', async ({
  page,
}) => {
  await openInShell(page);
  await page.waitForTimeout(200);
  const all = await page.evaluate(() => window.__shellCalls);
  const ready = all.filter((call) => call.cmd === 'plugin:event|emit');
  expect(
    ready.map((call) => call.args),
    'frontend-ready emits',
  ).toEqual([{ event: 'frontend-ready', payload: null }]);
  expect(
    all.every((call) => Number.isInteger(call.id) && call.id > 0),
    'ids are positive integers',
  ).toBe(true);
  expect(new Set(all.map((call) => call.id)).size, 'ids are unique').toEqual(all.length);
  expect(
    all.every((call) => call.args && typeof call.args === 'object'),
    'args is always an object',
  ).toBe(true);
  const listened = all
    .filter((call) => call.cmd === 'plugin:event|listen')
    .map((call) => call.args.event);
  expect(listened.sort(), 'events listened').toEqual([
    // The library page follows its run's batch and the phone's uploads while shown.
    'batch-progress',
    'file-uploaded',
    'shell:drag-drop',
    'shell:drag-enter',
    'shell:drag-leave',
    'shell:drag-over',
    'shell:window-resized',
    'show-about',
    'show-preferences',
  ]);
});

test('the title bar buttons and resize events drive the maximized icon', async ({ page }) => {
  await openInShell(page);
  await page.waitForSelector('[data-icon="maximize"]');
  await page.click('button[aria-label="Maximize"]');
  await page.waitForSelector('[data-icon="restore"]');
  const sequence = await calls(page);
  expect(
    sequence.lastIndexOf('is_window_maximized') > sequence.indexOf('toggle_maximize'),
    'the state is asked again after toggle_maximize answered',
  ).toBe(true);

  const before = await count(page, 'is_window_maximized');
  await page.evaluate(() =>
    window.__shellDeliver('shell:window-resized', { width: 1, height: 1, maximized: true }),
  );
  await waitForCall(page, 'is_window_maximized', before + 1);

  await page.click('button[aria-label="Minimize"]');
  await page.click('button[aria-label="Close"]');
  await waitForCall(page, 'close_window');
  expect(await count(page, 'minimize_window'), 'minimize_window sent').toEqual(1);
});

test('the bar moves the window on press and move, and maximizes on a double press', async ({
  page,
}) => {
  await openInShell(page);
  const box = (await page.locator('[data-testid="title-bar"]').boundingBox())!;
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;

  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(50);
  expect(
    await count(page, 'plugin:window|start_dragging'),
    'no drag request before a move',
  ).toEqual(0);
  await page.mouse.move(x + 30, y + 5);
  await page.mouse.move(x + 60, y + 10);
  await page.mouse.up();
  await waitForCall(page, 'plugin:window|start_dragging');
  expect(await count(page, 'plugin:window|start_dragging'), 'one drag request per press').toEqual(
    1,
  );

  await page.mouse.dblclick(x, y);
  await waitForCall(page, 'plugin:window|internal_toggle_maximize');

  await page.locator('[data-testid="title-bar"] > span').dblclick();
  await page.waitForTimeout(100);
  expect(
    await count(page, 'plugin:window|internal_toggle_maximize'),
    'the title text is no drag region',
  ).toEqual(1);
});

test('a press on an edge or a corner asks the shell to resize from there, unless maximized', async ({
  page,
}) => {
  await openInShell(page);
  const { width, height } = page.viewportSize()!;
  const presses: [number, number, string][] = [
    [width - 2, height / 2, 'East'],
    [1, height / 2, 'West'],
    [width / 2, height - 2, 'South'],
    [width / 2, 1, 'North'],
    [width - 2, height - 2, 'SouthEast'],
    [1, height - 1, 'SouthWest'],
    [width - 1, 1, 'NorthEast'],
    [2, 2, 'NorthWest'],
  ];
  const resizes = () =>
    page.evaluate(() =>
      window.__shellCalls
        .filter((call) => call.cmd === 'plugin:window|start_resize_dragging')
        .map((call) => call.args.value),
    );
  for (const [x, y] of presses) {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.up();
  }
  await waitForCall(page, 'plugin:window|start_resize_dragging', presses.length);
  expect(await resizes()).toEqual(presses.map(([, , edge]) => edge));

  // Inside the bands the page keeps its presses: the title bar still drags.
  const bar = (await page.locator('[data-testid="title-bar"]').boundingBox())!;
  await page.mouse.move(bar.x + bar.width / 2, bar.y + 6);
  await page.mouse.down();
  await page.mouse.move(bar.x + bar.width / 2 + 40, bar.y + 10);
  await page.mouse.up();
  await waitForCall(page, 'plugin:window|start_dragging');

  await page.click('button[aria-label="Maximize"]');
  await page.waitForSelector('[data-icon="restore"]');
  await page.mouse.move(width - 2, height / 2);
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForTimeout(100);
  expect(await resizes(), 'no resize band while maximized').toHaveLength(presses.length);
});

test('the native menu events open the About dialog and the settings page', async ({ page }) => {
  await openInShell(page);
  await page.waitForFunction(
    () => window.__shellCalls.filter((c) => c.cmd === 'plugin:event|listen').length >= 3,
  );
  await page.waitForTimeout(50);
  await page.evaluate(() => window.__shellDeliver('show-about', null));
  await page.waitForSelector('[role="dialog"]');
  await page.click('[role="dialog"] button:has-text("Close")');
  await page.waitForSelector('[role="dialog"]', { state: 'detached' });
  await page.evaluate(() => window.__shellDeliver('show-preferences', null));
  await page.waitForSelector('[data-page="settings"]');
});
