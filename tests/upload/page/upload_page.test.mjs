// The phone upload page in headless Chromium against the real upload server,
// started through a vexlo-cmd session on a loopback port.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import net from 'node:net';
import { chromium } from 'playwright-core';

const root = resolve(import.meta.dirname, '../../..');
const vexloCmd = process.env.VEXLO_CMD ?? join(root, 'build/bin/vexlo-cmd');

// Real pictures, drawn by the browser before the tests (the server keeps only
// what the image library can read).
let JPEG;
let PNG;
const MiB = 1024 * 1024;

function freePort() {
  return new Promise((done, fail) => {
    const server = net.createServer();
    server.on('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// A vexlo-cmd session that serves uploads until stop() ends its input.
async function startServer({ uploadsBlocked = false } = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'vexlo-page-'));
  // The library's folder beside the program, as an installed copy has it.
  symlinkSync(resolve(vexloCmd, '../ImageMagick-7'), join(dir, 'ImageMagick-7'));
  if (uploadsBlocked) writeFileSync(join(dir, 'uploads'), 'a file where the folder belongs');
  const child = spawn(vexloCmd, ['--dir', dir, '-'], { stdio: ['pipe', 'pipe', 'inherit'] });
  let output = '';
  child.stdout.on('data', (chunk) => { output += chunk; });
  // Another program may take the free port before the server binds it: then
  // the next free one is tried.
  let port = 0;
  for (let line = 1; port === 0 && line <= 20; line += 1) {
    const candidate = await freePort();
    child.stdin.write(`start_http_server {"port":${candidate}}\n`);
    const deadline = Date.now() + 5000;
    for (;;) {
      if (output.includes(`ok ${line} `)) {
        port = candidate;
        break;
      }
      if (output.includes(`err ${line} Failed to start HTTP server: Address already in use`)) break;
      if (Date.now() > deadline || output.includes(`err ${line} `)) {
        throw new Error(`server did not start: ${output}`);
      }
      await new Promise((r) => setTimeout(r, 20));
    }
  }
  if (port === 0) throw new Error(`server did not start: ${output}`);
  return {
    url: `http://127.0.0.1:${port}/`,
    count: (event) => output.split('\n').filter((l) => l.startsWith(`event ${event} `)).length,
    async stop() {
      child.stdin.end();
      await new Promise((r) => child.on('exit', r));
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

let context;
let profile;

before(async () => {
  profile = mkdtempSync(join(tmpdir(), 'vexlo-chromium-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const page = await context.newPage();
  const draw = (type) => page.evaluate((type) => {
    const canvas = document.createElement('canvas');
    canvas.width = 40;
    canvas.height = 30;
    const g = canvas.getContext('2d');
    g.fillStyle = '#3366cc';
    g.fillRect(0, 0, 40, 30);
    g.fillStyle = '#ffcc00';
    g.fillRect(10, 5, 20, 20);
    return canvas.toDataURL(type).split(',')[1];
  }, type);
  JPEG = Buffer.from(await draw('image/jpeg'), 'base64');
  PNG = Buffer.from(await draw('image/png'), 'base64');
  await page.close();
});

after(async () => {
  await context?.close();
  rmSync(profile, { recursive: true, force: true });
});

const file = (name, buffer, mimeType = 'image/jpeg') => ({ name, mimeType, buffer });
const chips = (page) => page.locator('.file-status').allTextContents();
const statusText = (page) => page.locator('#status').textContent();

test('pick rules: formats, sizes, empty files and names shown as text', async () => {
  const server = await startServer();
  const page = await context.newPage();
  try {
    await page.goto(server.url);
    assert.equal(await page.title(), 'Photo Upload - Vexlo');
    assert.equal(await page.locator('.file-item').count(), 0);
    assert.equal(await page.locator('#status').isVisible(), false);
    assert.equal(await page.locator('#uploadBtn').textContent(), 'Select Photos to Upload');
    assert.equal(await page.locator('#uploadBtn').isDisabled(), true);

    await page.setInputFiles('#fileInput', [file('empty.jpg', Buffer.alloc(0)), file('good.jpg', JPEG)]);
    assert.equal(await statusText(page), '❌ empty.jpg: Empty file detected. Please select a valid image file.');
    assert.deepEqual(await chips(page), ['Ready']);
    assert.equal(await page.locator('#uploadBtn').textContent(), 'Upload 1 Photo');

    await page.setInputFiles('#fileInput', [file('PHOTO.HEIC', JPEG, 'image/heic')]);
    assert.equal(await statusText(page),
      '❌ PHOTO.HEIC: Unsupported file format. Please select JPEG, PNG, GIF, BMP, WebP, or TIFF images.');
    assert.equal(await page.locator('.file-item').count(), 0, 'a new pick replaces the selection');
    assert.equal(await page.locator('#uploadBtn').isDisabled(), true);

    // 40 MB through the browser's pipe: over 30 s on a busy machine.
    await page.setInputFiles('#fileInput', [
      file('scan.TIF', JPEG, ''),
      file('exact.png', Buffer.alloc(20 * MiB), 'image/png'),
      file('over.png', Buffer.alloc(20 * MiB + 1), 'image/png'),
    ], { timeout: 120_000 });
    assert.equal(await statusText(page), '❌ over.png: File too large (20.0MB). Maximum size is 20MB.');
    assert.equal(await page.locator('#uploadBtn').textContent(), 'Upload 2 Photos');

    const markup = '<img src=x onerror="window.__pwned=1">.jpg';
    await page.setInputFiles('#fileInput', [file(markup, JPEG)]);
    assert.equal(await page.locator('.file-name').textContent(), markup);
    assert.equal(await page.locator('#fileList img').count(), 0);
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
  } finally {
    await page.close();
    await server.stop();
  }
});

test('a run with one refused file shows partial success chips and keeps the rows', async () => {
  const server = await startServer();
  const page = await context.newPage();
  try {
    await page.goto(server.url);
    await page.setInputFiles('#fileInput', [
      file('a.jpg', JPEG), file('notes.jpg', Buffer.from('not a picture at all')), file('c.png', PNG, 'image/png'),
    ]);
    await page.click('#uploadBtn');
    await page.waitForFunction(() => document.querySelector('#uploadBtn').textContent === 'Upload 3 Photos');
    assert.deepEqual(await chips(page), ['Uploaded ✓', 'Invalid File ✗', 'Uploaded ✓']);
    assert.equal(await page.locator('.file-item').nth(1).locator('.tooltip').textContent(),
      'File format not supported or corrupted');
    assert.equal(await statusText(page),
      '⚠️ Partial success: 2 photos uploaded, 1 failed. Check individual file status for details.');
    assert.equal(server.count('file-uploaded'), 2);

    await page.setInputFiles('#fileInput', [file('one.jpg', JPEG)]);
    await page.click('#uploadBtn');
    await page.waitForFunction(() => document.querySelector('#status').textContent.startsWith('✅'));
    assert.equal(await statusText(page),
      '✅ Successfully uploaded 1 photo! Check your Vexlo app to view them.');
    assert.equal(await page.locator('.file-item').count(), 0);
    assert.equal(await page.locator('#uploadBtn').textContent(), 'Select Photos to Upload');
    assert.equal(server.count('file-uploaded'), 3);
  } finally {
    await page.close();
    await server.stop();
  }
});

test('a server error is retried twice, one second apart, then shown', async () => {
  const server = await startServer({ uploadsBlocked: true });
  const page = await context.newPage();
  try {
    await page.goto(server.url);
    await page.setInputFiles('#fileInput', [file('a.jpg', JPEG)]);
    const seen = [];
    await page.exposeFunction('__chip', (text) => seen.push(text));
    await page.evaluate(() => {
      new MutationObserver(() => window.__chip(document.querySelector('.file-status').textContent))
        .observe(document.querySelector('#fileList'), { subtree: true, characterData: true, childList: true });
    });
    const started = Date.now();
    await page.click('#uploadBtn');
    await page.waitForFunction(() => document.querySelector('#status').textContent.startsWith('❌'),
      null, { timeout: 10000 });
    assert.ok(Date.now() - started >= 2000, 'two waits of a second');
    assert.deepEqual(await chips(page), ['Server Error ✗']);
    assert.ok(seen.includes('Retrying... (1/2)') && seen.includes('Retrying... (2/2)'), seen.join(', '));
    assert.equal(await statusText(page),
      '❌ Upload failed completely. Please check your internet connection and try again.');
    assert.equal(server.count('file-upload-started'), 3, 'three attempts');
  } finally {
    await page.close();
    await server.stop();
  }
});

test('cancel during the wait before a retry ends the run', async () => {
  const server = await startServer({ uploadsBlocked: true });
  const page = await context.newPage();
  try {
    await page.goto(server.url);
    await page.setInputFiles('#fileInput', [file('a.jpg', JPEG), file('b.jpg', JPEG)]);
    await page.click('#uploadBtn');
    await page.waitForFunction(() => document.querySelector('.file-status')?.textContent === 'Retrying... (1/2)');
    assert.equal(await page.locator('#uploadBtn').textContent(), 'Cancel Upload');
    await page.click('#uploadBtn');
    assert.equal(await statusText(page), '❌ Upload cancelled by user');
    assert.equal(await page.locator('.file-item').count(), 0);
    assert.equal(await page.locator('#uploadBtn').textContent(), 'Select Photos to Upload');
    assert.equal(await page.locator('#progressBar').isVisible(), false);
    await page.waitForTimeout(2500);
    assert.equal(server.count('file-upload-started'), 1, 'no further attempt or file');
    assert.equal(await statusText(page), '❌ Upload cancelled by user');
  } finally {
    await page.close();
    await server.stop();
  }
});
