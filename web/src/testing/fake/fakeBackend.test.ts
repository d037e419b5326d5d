import { describe, expect, it } from 'vitest';
import { createBridge } from '../../native/bridge';
import { createFakeBackend } from './fakeBackend';
import { createFakeIpc } from './fakeIpc';

const fresh = () => createBridge(createFakeIpc());

const item = (filepath: string, extra: Record<string, unknown> = {}) => ({
  filename: filepath.split('/').pop(),
  filepath,
  width: 10,
  height: 20,
  size: 300,
  format: 'jpg',
  file_created_at: '2026-01-01T00:00:00.000Z',
  thumbnail_name: '',
  processing_status: 'pending',
  ...extra,
});

describe('fake native side, through the bridge', () => {
  it.each<[string, Record<string, unknown>, string]>([
    ['no_such_command', {}, 'Command no_such_command not found'],
    ['Get_platform_info', {}, 'Command Get_platform_info not found'],
    [
      'check_dir_exists',
      {},
      'invalid args `path` for command `check_dir_exists`: command check_dir_exists missing required key path',
    ],
    ['minimize_window', {}, 'Main window not found'],
    ['plugin:window|set_size', {}, 'Command plugin:window|set_size not allowed by ACL'],
    [
      'get_file_items_paginated',
      { page: '1', perPage: 20 },
      'invalid args `page` for command `get_file_items_paginated`: invalid type: string "1", expected an integer',
    ],
  ])('%s rejects with the native text', async (cmd, args, text) => {
    await expect(fresh().invoke(cmd, args)).rejects.toBe(text);
  });

  it('keeps the library list newest first, pages it, and replaces entries by path', async () => {
    const bridge = fresh();
    await bridge.invoke('save_file_items', {
      items: [item('/a.jpg'), item('/b.jpg'), item('/c.jpg')],
    });
    await bridge.invoke('save_file_items', { items: [item('/a.jpg', { width: 99 })] });
    const [page, total] = await bridge.invoke<[Array<{ filepath: string; width: number }>, number]>(
      'get_file_items_paginated',
      { page: 1, perPage: 2 },
    );
    expect(total).toBe(3);
    expect(page.map((entry) => entry.filepath)).toEqual(['/c.jpg', '/b.jpg']);
    const all =
      await bridge.invoke<Array<{ filepath: string; width: number }>>('get_all_file_items');
    expect(all.find((entry) => entry.filepath === '/a.jpg')?.width).toBe(99);

    await bridge.invoke('update_file_processing_status', {
      filepath: '/b.jpg',
      status: 'error',
      error: 'bad',
    });
    const thumbnail = await bridge.invoke<string>('get_or_generate_thumbnail_name', {
      filepath: '/b.jpg',
    });
    expect(thumbnail).toMatch(
      /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    );
    expect(await bridge.invoke('get_or_generate_thumbnail_name', { filepath: '/b.jpg' })).toBe(
      thumbnail,
    );
    await bridge.invoke('clear_file_items');
    expect(await bridge.invoke('get_all_file_items')).toEqual([]);
  });

  it('seeds the Default preset, keeps names unique and seeds it again after a delete', async () => {
    const bridge = fresh();
    const [first] =
      await bridge.invoke<Array<{ id: number; name: string }>>('get_settings_overview');
    expect(first.name).toBe('Default');
    const detail = await bridge.invoke<Record<string, unknown>>('get_setting_detail', {
      settingId: first.id,
    });
    expect(detail).toMatchObject({
      watermark_opacity: 70,
      output_folder: './output',
      resize_width: 1920,
    });

    const copy = { ...detail, id: null, name: 'Default' };
    await expect(bridge.invoke('save_setting', { setting: copy })).rejects.toBe(
      'Failed to save setting: UNIQUE constraint failed: settings.name',
    );
    const id = await bridge.invoke<number>('save_setting', { setting: { ...copy, name: 'Web' } });
    expect(id).not.toBe(first.id);
    await expect(
      bridge.invoke('save_setting', { setting: { ...copy, id: 999, name: 'X' } }),
    ).rejects.toBe('Failed to save setting: FOREIGN KEY constraint failed');

    await bridge.invoke('delete_setting', { settingId: first.id });
    const names = (
      await bridge.invoke<Array<{ name: string; id: number }>>('get_settings_overview')
    ).map((p) => p.name);
    expect(names.sort()).toEqual(['Default', 'Web']);
    expect(await bridge.invoke('get_setting_detail', { settingId: first.id })).toBeNull();
  });

  it('stores logs with their items and deletes them together', async () => {
    const bridge = fresh();
    const log = {
      totalFiles: 1,
      processedFiles: 1,
      successfulFiles: 1,
      failedFiles: 0,
      startTime: 's',
      endTime: 'e',
      settingsSummary: 'Default',
    };
    const logId = await bridge.invoke<number>('save_processing_log', { log });
    const logItem = {
      logId,
      filename: 'a.jpg',
      filepath: '/a.jpg',
      fileSize: 3,
      resizeApplied: true,
      watermarkApplied: false,
      success: true,
    };
    await bridge.invoke('save_processing_log_item', { item: logItem });
    await expect(
      bridge.invoke('save_processing_log_item', { item: { ...logItem, logId: 42 } }),
    ).rejects.toBe('Failed to save processing log item: FOREIGN KEY constraint failed');
    expect(await bridge.invoke('get_processing_log_items_count', { logId })).toBe(1);
    const [stored] = await bridge.invoke<Array<Record<string, unknown>>>('get_processing_logs', {
      offset: 0,
      limit: 20,
    });
    expect(stored).toMatchObject({ id: logId, ...log });
    expect(stored.createdAt).toMatch(/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
    await bridge.invoke('delete_processing_log', { logId });
    expect(await bridge.invoke('get_processing_log_items_count', { logId })).toBe(0);
    await expect(
      bridge.invoke('save_processing_log', { log: { ...log, endTime: undefined } }),
    ).rejects.toBe('invalid args `log` for command `save_processing_log`: missing field `endTime`');
  });

  it('delivers an emitted event back to a listener of the same page', async () => {
    const bridge = fresh();
    const seen: unknown[] = [];
    await bridge.listen('show-about', (payload) => seen.push(payload));
    await bridge.emit('show-about', { from: 'test' });
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(seen).toEqual([{ from: 'test' }]);
    await expect(bridge.emit('frontend-ready')).resolves.toBeUndefined();
  });
});

describe('fake upload server, through the bridge', () => {
  it('announces a phone photo to a listening page, whose path the image commands then read', async () => {
    const backend = createFakeBackend();
    const bridge = createBridge(createFakeIpc(backend));
    const announced: Array<{ file_path: string; filename: string }> = [];
    const unlisten = await bridge.listen<{ file_path: string; filename: string }>(
      'file-uploaded',
      (payload) => announced.push(payload),
    );
    expect(backend.control.uploadFromPhone({ name: 'early.jpg' })).toBeNull();
    expect(await bridge.invoke('start_http_server', { port: 9188 })).toBe('http://localhost:9188');
    const path = backend.control.uploadFromPhone({ name: 'IMG_1.JPG', width: 640, height: 480 });
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(announced).toEqual([
      expect.objectContaining({ file_path: path, filename: 'IMG_1.JPG' }),
    ]);
    expect(await bridge.invoke('get_image_file_info', { filePath: path })).toMatchObject({
      filepath: path,
      width: 640,
      height: 480,
    });

    // A page that no longer listens hears nothing; the photo is stored all the same.
    unlisten();
    const unheard = backend.control.uploadFromPhone({ name: 'late.jpg' });
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(announced).toHaveLength(1);
    await expect(bridge.invoke('get_image_file_info', { filePath: unheard })).resolves.toBeTruthy();
  });
});
