import { fakeShellScript } from './fakeShell.mjs';
import { expect, expectEqual, test } from './harness.mjs';

const calls = (page) => page.evaluate(() => window.__shellCalls.map((call) => call.cmd));
const waitForCall = (page, cmd, count = 1) =>
  page.waitForFunction(
    ([name, n]) => window.__shellCalls.filter((call) => call.cmd === name).length >= n,
    [cmd, count],
  );
const count = async (page, cmd) => (await calls(page)).filter((name) => name === cmd).length;

async function openInShell(newPage, url, path = '/') {
  const page = await newPage();
  await page.addInitScript(fakeShellScript);
  await page.goto(`${url}${path}`);
  await page.waitForSelector('[data-testid="title-bar"]');
  await waitForCall(page, 'is_window_maximized');
  return page;
}

test('inside the shell the page announces itself once and speaks the message protocol', async ({ newPage, url }) => {
  const page = await openInShell(newPage, url);
  await page.waitForTimeout(200);
  const all = await page.evaluate(() => window.__shellCalls);
  const ready = all.filter((call) => call.cmd === 'plugin:event|emit');
  expectEqual(ready.map((call) => call.args), [{ event: 'frontend-ready', payload: null }], 'frontend-ready emits');
  expect(all.every((call) => Number.isInteger(call.id) && call.id > 0), 'ids are positive integers');
  expectEqual(new Set(all.map((call) => call.id)).size, all.length, 'ids are unique');
  expect(all.every((call) => call.args && typeof call.args === 'object'), 'args is always an object');
  const listened = all.filter((call) => call.cmd === 'plugin:event|listen').map((call) => call.args.event);
  expectEqual(listened.sort(), ['shell:window-resized', 'show-about', 'show-preferences'], 'events listened');
});

test('the title bar buttons and resize events drive the maximized icon', async ({ newPage, url }) => {
  const page = await openInShell(newPage, url);
  await page.waitForSelector('[data-icon="maximize"]');
  await page.click('button[aria-label="Maximize"]');
  await page.waitForSelector('[data-icon="restore"]');
  const sequence = await calls(page);
  expect(
    sequence.lastIndexOf('is_window_maximized') > sequence.indexOf('toggle_maximize'),
    'the state is asked again after toggle_maximize answered',
  );

  const before = await count(page, 'is_window_maximized');
  await page.evaluate(() => window.__shellDeliver('shell:window-resized', { width: 1, height: 1, maximized: true }));
  await waitForCall(page, 'is_window_maximized', before + 1);

  await page.click('button[aria-label="Minimize"]');
  await page.click('button[aria-label="Close"]');
  await waitForCall(page, 'close_window');
  expectEqual(await count(page, 'minimize_window'), 1, 'minimize_window sent');
});

test('the bar moves the window on press and move, and maximizes on a double press', async ({ newPage, url }) => {
  const page = await openInShell(newPage, url);
  const bar = await page.$('[data-testid="title-bar"]');
  const box = await bar.boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;

  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(50);
  expectEqual(await count(page, 'plugin:window|start_dragging'), 0, 'no drag request before a move');
  await page.mouse.move(x + 30, y + 5);
  await page.mouse.move(x + 60, y + 10);
  await page.mouse.up();
  await waitForCall(page, 'plugin:window|start_dragging');
  expectEqual(await count(page, 'plugin:window|start_dragging'), 1, 'one drag request per press');

  await page.mouse.dblclick(x, y);
  await waitForCall(page, 'plugin:window|internal_toggle_maximize');

  const title = await page.$('[data-testid="title-bar"] > span');
  await title.dblclick();
  await page.waitForTimeout(100);
  expectEqual(await count(page, 'plugin:window|internal_toggle_maximize'), 1, 'the title text is no drag region');
});

test('the native menu events open the About dialog and the settings page', async ({ newPage, url }) => {
  const page = await openInShell(newPage, url);
  await page.waitForFunction(() => window.__shellCalls.filter((c) => c.cmd === 'plugin:event|listen').length >= 3);
  await page.waitForTimeout(50);
  await page.evaluate(() => window.__shellDeliver('show-about', null));
  await page.waitForSelector('[role="dialog"]');
  await page.click('[role="dialog"] button:has-text("Close")');
  await page.waitForSelector('[role="dialog"]', { state: 'detached' });
  await page.evaluate(() => window.__shellDeliver('show-preferences', null));
  await page.waitForSelector('[data-page="settings"]');
});
