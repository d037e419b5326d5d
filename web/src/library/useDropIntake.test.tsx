import { act, render } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ImageFileInfo, ImageItem } from './imageItem';
import { callsOf, mockNative, resetMockNative } from '../testing/mockBridge';
import { useDropIntake } from './useDropIntake';

vi.mock('../native/bridge', () => import('../testing/mockBridge'));

const info = (filepath: string): ImageFileInfo => ({
  filename: filepath.slice(filepath.lastIndexOf('/') + 1),
  filepath,
  width: 10,
  height: 10,
  size: 100,
  format: 'jpeg',
});

/** A native side with two folders, some image files and a text file. */
const FOLDERS: Record<string, string[]> = {
  '/drop/trip': ['/drop/trip/a.jpg', '/drop/trip/b.jpg'],
  '/drop/empty': [],
};
const FILES = new Set([
  '/drop/x.jpg',
  '/drop/X.jpg',
  '/drop/y.jpg',
  '/drop/trip/a.jpg',
  '/drop/trip/b.jpg',
  '/shown/s.jpg',
]);

function dropNative(gate?: Promise<void>) {
  resetMockNative(async (cmd, args) => {
    const path = String(args.filePath ?? args.folderPath ?? '');
    if (gate) await gate;
    switch (cmd) {
      case 'get_image_file_info':
        if (FILES.has(path)) return info(path);
        throw path in FOLDERS ? 'Path is a directory, not a file' : 'Failed to read image';
      case 'get_image_files_in_folder':
        if (path in FOLDERS) return FOLDERS[path].map(info);
        throw 'Folder does not exist or is not a directory';
      default:
        return null;
    }
  }, true);
}

const shown: ImageItem = {
  ...info('/shown/s.jpg'),
  id: 1,
  fileCreatedAt: '',
  thumbnailName: 't',
  processingStatus: 'pending',
};
const page = {
  images: [] as ImageItem[],
  added: [] as number[],
  overlays: { dragging: false, dropping: false },
};

function Harness() {
  const [images, setImages] = useState<ImageItem[]>([shown]);
  page.images = images;
  page.overlays = useDropIntake(images, setImages, (count) => page.added.push(count));
  return null;
}

const drop = (paths: string[]) => act(async () => mockNative.dragHandler!({ type: 'drop', paths }));
const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 20)));

beforeEach(() => {
  page.added = [];
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

describe('dropping files and folders on the list', () => {
  it('adds folders first, then files in drop order, skipping what is shown or dropped twice', async () => {
    dropNative();
    render(<Harness />);
    await settle();
    await drop([
      '/drop/y.jpg',
      '/drop/trip',
      '/drop/notes.txt',
      '/drop/x.jpg',
      '/drop/X.jpg',
      '/drop/empty',
      '/shown/s.jpg',
      '/drop/trip/a.jpg',
      '/drop/y.jpg',
    ]);
    await settle();

    const added = [
      '/drop/trip/a.jpg',
      '/drop/trip/b.jpg',
      '/drop/y.jpg',
      '/drop/x.jpg',
      '/drop/X.jpg',
    ];
    expect(page.images.map((item) => item.filepath)).toEqual([...added, '/shown/s.jpg']);
    expect(page.added).toEqual([5]);
    const [save] = callsOf('save_file_items');
    const records = save.args.items as Array<Record<string, unknown>>;
    expect(records.map((record) => record.filepath)).toEqual(added);
    expect(new Set(records.map((record) => record.thumbnail_name)).size).toBe(5);
    expect(
      records.every(
        (record) =>
          record.created_at === records[0].created_at && record.processing_status === 'pending',
      ),
    ).toBe(true);
    // Each folder is read once: the answer that told it from a file is reused.
    expect(callsOf('get_image_files_in_folder').map((call) => call.args.folderPath)).toEqual([
      '/drop/trip',
      '/drop/notes.txt',
      '/drop/empty',
    ]);
    expect(console.warn).toHaveBeenCalledWith('Skipping invalid path:', '/drop/notes.txt');
  });

  it('shows the overlays and ignores a second drop while one is taken in', async () => {
    let open = () => {};
    dropNative(new Promise<void>((resolve) => (open = resolve)));
    render(<Harness />);
    await settle();
    act(() => mockNative.dragHandler!({ type: 'enter', paths: [] }));
    expect(page.overlays).toEqual({ dragging: true, dropping: false });
    await drop(['/drop/x.jpg']);
    expect(page.overlays).toEqual({ dragging: false, dropping: true });
    act(() => mockNative.dragHandler!({ type: 'enter', paths: [] }));
    await drop(['/drop/y.jpg']);
    expect(page.overlays.dragging).toBe(false);
    open();
    await settle();
    expect(page.images.map((item) => item.filepath)).toEqual(['/drop/x.jpg', '/shown/s.jpg']);
    expect(callsOf('get_image_file_info').map((call) => call.args.filePath)).toEqual([
      '/drop/x.jpg',
    ]);
    expect(page.overlays).toEqual({ dragging: false, dropping: false });
  });

  it('adds nothing and says nothing when no dropped path holds an image', async () => {
    dropNative();
    render(<Harness />);
    await settle();
    await drop(['/drop/empty', '/drop/notes.txt', '/shown/s.jpg']);
    await settle();
    expect(callsOf('save_file_items')).toHaveLength(0);
    expect(page.added).toEqual([]);
  });

  it('does not listen to drops outside the shell', async () => {
    dropNative();
    mockNative.inShell = false;
    render(<Harness />);
    await settle();
    expect(mockNative.dragHandler).toBeNull();
  });
});
