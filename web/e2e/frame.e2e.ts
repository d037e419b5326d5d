import type { Page } from '@playwright/test';
import { expect, test } from './fixtures';

const sidebarLabels = (page: Page) =>
  page.$$eval('nav button', (buttons) => buttons.map((button) => button.textContent!.trim()));

const activeEntry = (page: Page) =>
  page.$$eval('nav button[aria-current="page"]', (buttons) =>
    buttons.map((b) => b.textContent!.trim()),
  );

test('the frame renders outside the shell with the library marked and no title bar on Linux', async ({
  page,
}) => {
  await page.goto(`/`);
  await page.waitForSelector('nav');
  expect(await sidebarLabels(page), 'sidebar labels').toEqual([
    'Library',
    'Settings',
    'Logs',
    'EN',
    'About',
  ]);
  expect(await activeEntry(page), 'active entry').toEqual(['Library']);
  expect((await page.$('[data-page="library"]')) !== null, 'library page in the content area').toBe(
    true,
  );
  expect(
    (await page.$('[data-testid="title-bar"]')) === null,
    'no title bar for a Linux user agent',
  ).toBe(true);
  const titles = await page.$$eval('nav button', (buttons) =>
    buttons.map((b) => b.getAttribute('aria-label')),
  );
  expect(titles, 'tooltips').toEqual([
    'Image Library',
    'Settings',
    'Processing Logs',
    'Language',
    'About',
  ]);
});

test('the sidebar switches routes and marks the section of the path', async ({ page }) => {
  await page.goto(`/`);
  await page.click('nav button[aria-label="Settings"]');
  await page.waitForSelector('[data-page="settings"]');
  expect(new URL(page.url()).pathname, 'path after Settings').toEqual('/settings');
  expect(await activeEntry(page), 'active after Settings').toEqual(['Settings']);
  await page.click('nav button[aria-label="Processing Logs"]');
  await page.waitForSelector('[data-page="logs"]');
  expect(new URL(page.url()).pathname, 'path after Logs').toEqual('/logs');
  await page.click('nav button[aria-label="Image Library"]');
  await page.waitForSelector('[data-page="library"]');
  expect(new URL(page.url()).pathname, 'path after Library').toEqual('/library');

  const cases = [
    ['/settings?id=3', 'Settings', 'settings'],
    ['/logs', 'Logs', 'logs'],
    ['/nowhere', 'Library', null],
  ];
  for (const [path, active, pageName] of cases) {
    await page.goto(`${path}`);
    await page.waitForSelector('nav');
    expect(await activeEntry(page), `active entry at ${path}`).toEqual([active]);
    const shown = await page.$$eval('[data-page]', (nodes) =>
      nodes.map((node) => node.dataset.page),
    );
    expect(shown, `page shown at ${path}`).toEqual(pageName ? [pageName] : []);
  }
});

test('switching the language changes every text and survives a reload', async ({ page }) => {
  await page.goto(`/`);
  await page.click('nav button[aria-label="Language"]');
  const names = await page.$$eval('[data-language]', (buttons) =>
    buttons.map((b) => b.textContent.trim()),
  );
  expect(names, 'language menu').toEqual(['English', '简体中文', '日本語']);
  await page.click('[data-language="ja"]');
  // The menu closes after a choice.
  await page.waitForSelector('[data-language]', { state: 'detached' });
  expect(await sidebarLabels(page), 'Japanese sidebar').toEqual([
    'ライブラリ',
    '設定',
    'ログ',
    '日本語',
    '情報',
  ]);

  const stored = JSON.parse((await page.evaluate(() => localStorage.getItem('tolvane-settings')))!);
  expect(Object.keys(stored).length, 'stored preference fields').toEqual(28);
  expect(stored.language, 'stored language').toEqual('ja');

  await page.reload();
  await page.waitForSelector('nav');
  expect(await sidebarLabels(page), 'after reload').toEqual([
    'ライブラリ',
    '設定',
    'ログ',
    '日本語',
    '情報',
  ]);
  await page.click('nav button[aria-label="情報"]');
  await page.waitForSelector('[role="dialog"]');
  const about = (await page.textContent('[role="dialog"]'))!;
  for (const text of ['Vexloについて', 'バージョン: バージョン 5.0.1', '画像の一括リサイズ']) {
    expect(about.includes(text), `About dialog shows ${text}`).toBe(true);
  }
  await page.keyboard.press('Escape');
  await page.waitForSelector('[role="dialog"]', { state: 'detached' });

  await page.click('nav button[aria-label="言語"]');
  await page.click('[data-language="zh-cn"]');
  await page.waitForSelector('[data-language]', { state: 'detached' });
  expect(await sidebarLabels(page), 'Chinese sidebar').toEqual([
    '图库',
    '设置',
    '日志',
    '中文',
    '关于',
  ]);
});

test('the right mouse button opens no context menu', async ({ page }) => {
  await page.goto(`/`);
  await page.waitForSelector('nav');
  const prevented = await page.evaluate(() => {
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.querySelector('main')!.dispatchEvent(event);
    return event.defaultPrevented;
  });
  expect(prevented, 'context menu event is prevented').toBe(true);
});
