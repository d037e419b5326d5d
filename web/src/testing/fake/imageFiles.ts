import { type Args, record, text } from './args';
import type { ImageFileInfo } from '../../library/imageItem';
import { previewPicture, thumbnailPicture } from './pictures';
import { SETTING_KEYS } from './presets';

/** An image file of the fake's file system; `readable: false` stands for a file no decoder reads. */
export type FakeFile = {
  name: string;
  width?: number;
  height?: number;
  size?: number;
  readable?: boolean;
};

type StoredFile = { width: number; height: number; size: number; readable: boolean };

/** Extensions that a folder scan lists (a subset of the native scan list is enough here). */
const SCAN_EXTENSIONS = new Set([
  'jpg',
  'jpeg',
  'png',
  'gif',
  'bmp',
  'tif',
  'tiff',
  'webp',
  'heic',
  'heif',
  'svg',
  'psd',
]);

const nameOf = (path: string) => path.slice(path.lastIndexOf('/') + 1);

function extensionOf(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : '';
}

/**
 * A small in-memory file system of folders and image files, and the image
 * commands that read it: folder scans, image information, thumbnails, previews.
 */
export function createImageFiles(folders: Set<string>, thumbnailName: (path: string) => string) {
  const files = new Map<string, StoredFile>();

  const filesIn = (folder: string) =>
    [...files.keys()]
      .filter(
        (path) =>
          path.slice(0, path.lastIndexOf('/')) === folder &&
          SCAN_EXTENSIONS.has(extensionOf(nameOf(path))),
      )
      .sort((a, b) => (nameOf(a) < nameOf(b) ? -1 : nameOf(a) > nameOf(b) ? 1 : 0));

  const scanned = (path: string): ImageFileInfo => ({
    filename: nameOf(path),
    filepath: path,
    width: 0,
    height: 0,
    size: 0,
    format: extensionOf(nameOf(path)),
  });

  /** Reads a file as the image library would, or throws the native error text. */
  const readImage = (path: string): ImageFileInfo => {
    if (folders.has(path)) throw 'Path is a directory, not a file';
    const file = files.get(path);
    if (!file) throw 'File does not exist';
    if (!file.readable) {
      const format = extensionOf(nameOf(path)).toUpperCase() || 'UNKNOWN';
      throw (
        `Failed to read image '${nameOf(path)}': no decode delegate for this image format \`${format}'. ` +
        'This may indicate ImageMagick is not properly configured or the image format is not supported.'
      );
    }
    const format = extensionOf(nameOf(path));
    return {
      filename: nameOf(path),
      filepath: path,
      width: file.width,
      height: file.height,
      size: file.size,
      format: format === 'jpg' ? 'jpeg' : format,
    };
  };

  const scanFolder = (cmd: string, args: Args) => {
    const folder = text(cmd, args, 'folderPath');
    if (!folders.has(folder)) throw 'Folder does not exist or is not a directory';
    return folder;
  };

  const commands = {
    scan_folder_fast: (cmd: string, args: Args) => filesIn(scanFolder(cmd, args)).map(scanned),
    get_image_files_in_folder: (cmd: string, args: Args) =>
      filesIn(scanFolder(cmd, args)).flatMap((path) => {
        try {
          return [readImage(path)];
        } catch {
          return [];
        }
      }),
    get_image_file_info: (cmd: string, args: Args) => readImage(text(cmd, args, 'filePath')),
    get_file_metadata: (cmd: string, args: Args) => readImage(text(cmd, args, 'filePath')),
    generate_thumbnail_file: (cmd: string, args: Args) => {
      const path = text(cmd, args, 'filePath');
      const info = readImage(path);
      thumbnailName(path);
      return thumbnailPicture(path, info.width, info.height, 64);
    },
    generate_preview_image: (cmd: string, args: Args) => {
      const path = text(cmd, args, 'filePath');
      const settings = record<Record<string, unknown>>(cmd, args, 'settings', [...SETTING_KEYS]);
      const info = readImage(path);
      const resize =
        settings.resize_enabled && settings.resize_width && settings.resize_height
          ? { width: Number(settings.resize_width), height: Number(settings.resize_height) }
          : null;
      return previewPicture(path, info.width, info.height, resize);
    },
  };

  /** Puts a folder and its files in place (replacing files of the same path). */
  const addFolder = (folder: string, entries: FakeFile[]) => {
    folders.add(folder);
    for (const entry of entries) {
      files.set(`${folder}/${entry.name}`, {
        width: entry.width ?? 4000,
        height: entry.height ?? 3000,
        size: entry.size ?? 2_400_000,
        readable: entry.readable ?? true,
      });
    }
  };

  return { commands, addFolder };
}
