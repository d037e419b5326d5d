import { newUuidV4 } from '../../lib/uuid';
import { type Args, argumentError, integer } from './args';
import type { FakeFile } from './imageFiles';

export type EmitEvent = (event: string, payload: unknown) => void;

/** Puts a received photo into the fake's file system under the given name. */
export type StorePhoto = (folder: string, photo: FakeFile) => void;

/** The folder beside the fake executable where photos land. */
export const UPLOADS_FOLDER = '/vexlo/uploads';

/** A QR-like grey-scale PNG (21 modules at 8 px, no quiet zone); no phone can read it. */
const QR_PNG = [
  'iVBORw0KGgoAAAANSUhEUgAAAKgAAACoCAAAAABRIPpoAAABOklEQVR42u3aQQ4DIQgAwP3/p9t7k0ZQsO52PDZU',
  'xwtLkOuaXK/g+oy/di9QUFDQTdDVg7/FReNH54GCgoLeBTrKs6P47MWi54GCgoI+FZpN5KCgoKCga4UyKCgo6NOh',
  '2YQdLaB/3ikBBQUFbYbOvktVJfj2lztQUFDQJuhrcVXtMzwHFBQU9FBotuBdbeSWF8SgoKCgP4ZmGwyrv0cL7OGX',
  'CRQUFPQQaDbRd+Xl8i8SKCgo6Gboat80OzAQ/d/wIqCgoKCHQKMNh2h81SBX2YagoKCgTdDqB7G2AQRQUFDQQ6FV',
  'A1rTjdluMCgoKOgmaFeCj+4fLshBQUFBD4dGE3x1wzY9WAAKCgr6MGhX4wIUFBT036GzIFBQUNC7QmcTdfai0UYx',
  'KCgo6F2gqw9i0Y3bBwlAQUFB90LfEHVMq3EumOwAAAAASUVORK5CYII=',
].join('');

/** The stored name's extension: after the last dot of the final component, else "jpg". */
export function uploadExtension(filename: string): string {
  const last = filename.split(/[/\\]/).pop() ?? '';
  const dot = last.lastIndexOf('.');
  return dot <= 0 || last === '..' ? 'jpg' : last.slice(dot + 1);
}

/**
 * The upload server as the page sees it: started and stopped by commands, a
 * code while it runs, and photos sent from a "phone" (a test) announced with
 * the server's two events.
 */
export function createUploadServer(store: StorePhoto, emit: EmitEvent) {
  let running = false;

  const commands = {
    start_http_server: (cmd: string, args: Args) => {
      const port = integer(cmd, args, 'port', 0);
      if (port > 65535)
        throw argumentError(cmd, 'port', `invalid value: integer \`${port}\`, expected u16`);
      running = true;
      return `http://localhost:${port}`;
    },
    stop_http_server: () => {
      running = false;
      return null;
    },
    get_server_qr_code: () => {
      if (!running) throw 'HTTP server not started';
      return `data:image/png;base64,${QR_PNG}`;
    },
  };

  return {
    commands,
    /** A phone sends one photo; the stored path, or null when no server listens. */
    receive(photo: FakeFile): string | null {
      if (!running) return null;
      const id = newUuidV4();
      const path = `${UPLOADS_FOLDER}/${id}.${uploadExtension(photo.name)}`;
      const announced = { file_id: id, file_path: path, filename: photo.name };
      emit('file-upload-started', { ...announced, start_time: new Date().toISOString() });
      store(UPLOADS_FOLDER, { ...photo, name: path.slice(UPLOADS_FOLDER.length + 1) });
      emit('file-uploaded', { ...announced, upload_time: new Date().toISOString() });
      return path;
    },
  };
}
