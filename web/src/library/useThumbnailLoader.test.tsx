import { act, render } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { fileItemFromImageItem, type ImageItem } from './imageItem';
import type { ImagesChange } from './imageListTypes';
import { callsOf, mockNative, resetMockNative } from '../testing/mockBridge';
import { useThumbnailLoader } from './useThumbnailLoader';

vi.mock('../native/bridge', () => import('../testing/mockBridge'));

const entry = (n: number, extra: Partial<ImageItem> = {}): ImageItem => ({
  filename: `p${n}.jpg`,
  filepath: `/photos/p${n}.jpg`,
  width: 0,
  height: 0,
  size: 0,
  format: 'jpg',
  fileCreatedAt: '2026-01-01T00:00:00.000Z',
  thumbnailName: '',
  processingStatus: 'pending',
  ...extra,
});

const complete = (n: number) =>
  entry(n, { id: n, width: 40, height: 30, size: 900, format: 'jpeg', thumbnailName: `t${n}` });

/** The shown list as the page holds it, with the loader behind it. */
const page = {
  setImages: null as ImagesChange | null,
  images: [] as ImageItem[],
  thumbnails: {} as Record<string, string>,
};

function Harness({ initial }: { initial: ImageItem[] }) {
  const [images, setImages] = useState(initial);
  page.setImages = setImages;
  page.images = images;
  page.thumbnails = useThumbnailLoader(images, setImages);
  return null;
}

/** A native side that answers after a short while and counts the calls waiting on it. */
function slowNative(unreadable: Set<string> = new Set()) {
  const state = { pending: 0, maxPending: 0 };
  resetMockNative(async (cmd, args) => {
    const path = String(args.filePath ?? args.filepath ?? '');
    state.pending++;
    state.maxPending = Math.max(state.maxPending, state.pending);
    await new Promise((resolve) => setTimeout(resolve, 1 + (path.length % 3)));
    state.pending--;
    if (
      unreadable.has(path) &&
      cmd !== 'get_or_generate_thumbnail_name' &&
      cmd !== 'save_file_items'
    ) {
      throw `Failed to read image '${path}': no decode delegate`;
    }
    switch (cmd) {
      case 'get_file_metadata':
        return {
          filename: 'x',
          filepath: path,
          width: 400,
          height: 300,
          size: 5000,
          format: 'jpeg',
        };
      case 'get_or_generate_thumbnail_name':
        return `name-of-${path}`;
      case 'generate_thumbnail_file':
        return `data:image/jpeg;base64,${btoa(path)}`;
      case 'get_file_item_by_path': {
        // A store that agrees with the shown list; entries without an id are not stored yet.
        const shown = page.images.find((item) => item.filepath === args.filepath);
        return shown?.id === undefined ? null : fileItemFromImageItem(shown, 'then', 'then');
      }
      default:
        return null;
    }
  });
  return state;
}

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 150)));

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

describe('the image list loader', () => {
  it('keeps at most five entries waiting on the native side and completes every row', async () => {
    const native = slowNative();
    render(<Harness initial={Array.from({ length: 13 }, (_, i) => entry(i))} />);
    await settle();
    expect(native.maxPending).toBe(5);
    expect(
      page.images.every(
        (item) => item.width === 400 && item.thumbnailName === `name-of-${item.filepath}`,
      ),
    ).toBe(true);
    expect(Object.keys(page.thumbnails)).toHaveLength(13);
    expect(callsOf('get_file_metadata')).toHaveLength(13);
    expect(callsOf('save_file_items').map((call) => (call.args.items as unknown[]).length)).toEqual(
      Array(13).fill(1),
    );
  });

  it('asks stored complete entries for their thumbnail only, and saves nothing', async () => {
    slowNative();
    render(<Harness initial={[complete(1), complete(2)]} />);
    await settle();
    expect(mockNative.calls.map((call) => call.cmd)).toEqual([
      'generate_thumbnail_file',
      'generate_thumbnail_file',
    ]);
  });

  it('lets unreadable files settle instead of waking each other', async () => {
    const bad = new Set(['/photos/p1.jpg', '/photos/p8.jpg']);
    slowNative(bad);
    // Stored entries that still lack details; two of them cannot be read.
    render(
      <Harness
        initial={Array.from({ length: 10 }, (_, i) =>
          entry(i, { id: i + 1, thumbnailName: `t${i}` }),
        )}
      />,
    );
    await settle();
    await settle();
    const metadataCalls = (path: string) =>
      callsOf('get_file_metadata').filter((call) => call.args.filePath === path);
    expect(metadataCalls('/photos/p1.jpg')).toHaveLength(1);
    expect(metadataCalls('/photos/p8.jpg')).toHaveLength(1);
    expect(callsOf('save_file_items')).toHaveLength(8);
    expect(Object.keys(page.thumbnails).sort()).toHaveLength(8);
    expect(page.thumbnails['/photos/p1.jpg']).toBeUndefined();

    // A reload brings new records: the unreadable ones are tried once more.
    act(() => page.setImages!((list) => list.map((item) => ({ ...item }))));
    await settle();
    expect(metadataCalls('/photos/p1.jpg')).toHaveLength(2);
    expect(callsOf('get_file_metadata')).toHaveLength(12);
  });

  it('reads an entry again when it comes back with zero details and no name', async () => {
    slowNative();
    render(<Harness initial={[complete(1), complete(2)]} />);
    await settle();
    const readded = { ...complete(1), width: 0, height: 0, size: 0, thumbnailName: '' };
    act(() => page.setImages!([readded, complete(2)]));
    await settle();
    expect(callsOf('get_file_metadata').map((call) => call.args.filePath)).toEqual([
      '/photos/p1.jpg',
    ]);
    expect(callsOf('get_or_generate_thumbnail_name')).toHaveLength(1);
    expect(callsOf('save_file_items')).toHaveLength(1);
    expect(page.images[0]).toMatchObject({ width: 400, thumbnailName: 'name-of-/photos/p1.jpg' });
  });

  it('forgets the thumbnails of entries that left the list', async () => {
    slowNative();
    render(<Harness initial={[complete(1), complete(2)]} />);
    await settle();
    act(() => page.setImages!([complete(2), complete(3)]));
    await settle();
    expect(Object.keys(page.thumbnails).sort()).toEqual(['/photos/p2.jpg', '/photos/p3.jpg']);
    expect(callsOf('generate_thumbnail_file')).toHaveLength(3);
    act(() => page.setImages!([]));
    expect(page.thumbnails).toEqual({});
  });
});
