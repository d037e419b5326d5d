import { describe, expect, it } from 'vitest';
import type { FakeFile } from './imageFiles';
import { createUploadServer, uploadExtension } from './uploadServer';

function server() {
  const stored: Array<[string, FakeFile]> = [];
  const events: Array<[string, Record<string, string>]> = [];
  const fake = createUploadServer(
    (folder, photo) => stored.push([folder, photo]),
    (event, payload) => events.push([event, payload as Record<string, string>]),
  );
  return {
    fake,
    stored,
    events,
    run: (cmd: keyof typeof fake.commands, args = {}) => fake.commands[cmd](cmd, args),
  };
}

describe('fake upload server', () => {
  it('gives a code only while started, and takes photos only then', () => {
    const { fake, run, stored, events } = server();
    expect(() => run('get_server_qr_code')).toThrow('HTTP server not started');
    expect(fake.receive({ name: 'a.jpg' })).toBeNull();
    expect(run('start_http_server', { port: 9188 })).toBe('http://localhost:9188');
    expect(run('get_server_qr_code')).toMatch(/^data:image\/png;base64,iVBORw0KGgo/);

    const path = fake.receive({ name: 'IMG_0001.HEIC', readable: false });
    expect(path).toMatch(/^\/vexlo\/uploads\/[0-9a-f-]{36}\.HEIC$/);
    expect(stored).toEqual([['/vexlo/uploads', { name: path!.split('/').pop(), readable: false }]]);
    expect(events.map(([name]) => name)).toEqual(['file-upload-started', 'file-uploaded']);
    expect(Object.keys(events[1][1])).toEqual(['file_id', 'file_path', 'filename', 'upload_time']);
    expect(events[1][1]).toMatchObject({ file_path: path, filename: 'IMG_0001.HEIC' });

    expect(run('stop_http_server')).toBeNull();
    expect(run('stop_http_server')).toBeNull();
    expect(() => run('get_server_qr_code')).toThrow('HTTP server not started');
  });

  it('checks the port as an unsigned 16-bit number', () => {
    const { run } = server();
    expect(() => run('start_http_server', { port: 65536 })).toThrow(
      'invalid args `port` for command `start_http_server`: invalid value: integer `65536`, expected u16',
    );
    expect(() => run('start_http_server', {})).toThrow('missing required key port');
  });

  it.each([
    ['photo', 'jpg'],
    ['.profile', 'jpg'],
    ['archive.tar.gz', 'gz'],
    ['C:\\pictures\\a.png', 'png'],
    ['dir.d/name', 'jpg'],
  ])('stores %s with the extension %s', (name, extension) => {
    expect(uploadExtension(name)).toBe(extension);
  });
});
