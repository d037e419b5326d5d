import { expect, expectEqual, test } from './harness.mjs';

const sidebarLabels = (page) =>
  page.$$eval('nav button', (buttons) => buttons.map((button) => button.textContent.trim()));

const activeEntry = (page) =>
  page.$$eval('nav button[aria-current="page"]', (buttons) => buttons.map((b) => b.textContent.trim()));

test('the frame renders outside the shell with the library marked and no title bar on Linux', async ({ newPage, url }) => {
  const page = await newPage();
  await page.goto(`${url}/`);
  await page.waitForSelector('nav');
  expectEqual(await sidebarLabels(page), ['Library', 'Settings', 'Logs', 'EN', 'About'], 'sidebar labels');
  expectEqual(await activeEntry(page), ['Library'], 'active entry');
  expect((await page.$('[data-page="library"]')) !== null, 'library page in the content area');
  expect((await page.$('[data-testid="title-bar"]')) === null, 'no title bar for a Linux user agent');
  const titles = await page.$$eval('nav button', (buttons) => buttons.map((b) => b.title));
  expectEqual(titles, ['Image Library', 'Settings', 'Processing Logs', 'Language', 'About'], 'tooltips');
});

test('the sidebar switches routes and marks the section of the path', async ({ newPage, url }) => {
  const page = await newPage();
  await page.goto(`${url}/`);
  await page.click('nav button[title="Settings"]');
  await page.waitForSelector('[data-page="settings"]');
  expectEqual(new URL(page.url()).pathname, '/settings', 'path after Settings');
  expectEqual(await activeEntry(page), ['Settings'], 'active after Settings');
  await page.click('nav button[title="Processing Logs"]');
  await page.waitForSelector('[data-page="logs"]');
  expectEqual(new URL(page.url()).pathname, '/logs', 'path after Logs');
  await page.click('nav button[title="Image Library"]');
  await page.waitForSelector('[data-page="library"]');
  expectEqual(new URL(page.url()).pathname, '/library', 'path after Library');

  const cases = [
    ['/settings?id=3', 'Settings', 'settings'],
    ['/logs', 'Logs', 'logs'],
    ['/nowhere', 'Library', null],
  ];
  for (const [path, active, pageName] of cases) {
    await page.goto(`${url}${path}`);
    await page.waitForSelector('nav');
    expectEqual(await activeEntry(page), [active], `active entry at ${path}`);
    const shown = await page.$$eval('[data-page]', (nodes) => nodes.map((node) => node.dataset.page));
    expectEqual(shown, pageName ? [pageName] : [], `page shown at ${path}`);
  }
});

test('switching the language changes every text and survives a reload', async ({ newPage, url }) => {
  const page = await newPage();
  await page.goto(`${url}/`);
  await page.click('nav button[title="Language"]');
  const names = await page.$$eval('[data-language]', (buttons) => buttons.map((b) => b.textContent.trim()));
  expectEqual(names, ['English', '简体中文', '日本語'], 'language menu');
  await page.click('[data-language="ja"]');
  // The menu closes after a choice.
  await page.waitForSelector('[data-language]', { state: 'detached' });
  expectEqual(await sidebarLabels(page), ['ライブラリ', '設定', 'ログ', '日本語', '情報'], 'Japanese sidebar');

  const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('tolvane-settings')));
  expectEqual(Object.keys(stored).length, 28, 'stored preference fields');
  expectEqual(stored.language, 'ja', 'stored language');

  await page.reload();
  await page.waitForSelector('nav');
  expectEqual(await sidebarLabels(page), ['ライブラリ', '設定', 'ログ', '日本語', '情報'], 'after reload');
  await page.click('nav button[title="情報"]');
  await page.waitForSelector('[role="dialog"]');
  const about = await page.textContent('[role="dialog"]');
  for (const text of ['Vexloについて', 'バージョン: バージョン 5.0.1', '画像の一括リサイズ']) {
    expect(about.includes(text), `About dialog shows ${text}`);
  }
  await page.keyboard.press('Escape');
  await page.waitForSelector('[role="dialog"]', { state: 'detached' });

  await page.click('nav button[title="言語"]');
  await page.click('[data-language="zh-cn"]');
  await page.waitForSelector('[data-language]', { state: 'detached' });
  expectEqual(await sidebarLabels(page), ['图库', '设置', '日志', '中文', '关于'], 'Chinese sidebar');
});

test('the right mouse button opens no context menu', async ({ newPage, url }) => {
  const page = await newPage();
  await page.goto(`${url}/`);
  await page.waitForSelector('nav');
  const prevented = await page.evaluate(() => {
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.querySelector('main').dispatchEvent(event);
    return event.defaultPrevented;
  });
  expect(prevented, 'context menu event is prevented');
});
