import { describe, expect, it } from 'vitest';
import { failureText, folderScanFailureText, dropAddedMessage } from './failureText';
import { fileNameOfPath, folderOfPath, formatFromPath } from './filePaths';
import {
  type FileItemView,
  fileItemFromImageItem,
  type ImageItem,
  imageItemFromFileItem,
} from './imageItem';

const stored: FileItemView = {
  id: 7,
  filename: 'a.jpg',
  filepath: '/p/a.jpg',
  width: 40,
  height: 30,
  size: 1200,
  format: 'jpeg',
  file_created_at: '2026-03-01T10:00:00.000Z',
  thumbnail_name: 'f00d',
  processing_status: 'error',
  processing_error: 'broken',
  created_at: '2026-03-01T10:00:01+00:00',
  updated_at: '2026-03-01T10:00:02+00:00',
};

describe('library entries between the page and the store', () => {
  it('reads a stored record into the page record', () => {
    expect(imageItemFromFileItem(stored)).toEqual({
      id: 7,
      filename: 'a.jpg',
      filepath: '/p/a.jpg',
      width: 40,
      height: 30,
      size: 1200,
      format: 'jpeg',
      fileCreatedAt: '2026-03-01T10:00:00.000Z',
      thumbnailName: 'f00d',
      processingStatus: 'error',
      processingError: 'broken',
      createdAt: '2026-03-01T10:00:01+00:00',
      updatedAt: '2026-03-01T10:00:02+00:00',
    });
  });

  it.each<[string, Record<string, unknown>, Partial<ImageItem>]>([
    [
      'empty snake_case texts fall back to camelCase keys',
      {
        file_created_at: '',
        fileCreatedAt: 'then',
        thumbnail_name: '',
        thumbnailName: 'n',
        processing_status: '',
        processingStatus: 'completed',
      },
      { fileCreatedAt: 'then', thumbnailName: 'n', processingStatus: 'completed' },
    ],
    [
      'and then to defaults',
      { file_created_at: '', thumbnail_name: '', processing_status: '' },
      { fileCreatedAt: '', thumbnailName: '', processingStatus: 'pending' },
    ],
    [
      'absent optional texts take the camelCase ones',
      { processing_error: null, processingError: 'e', created_at: undefined, createdAt: 'c' },
      { processingError: 'e', createdAt: 'c' },
    ],
  ])('%s', (_, change, expected) => {
    expect(imageItemFromFileItem({ ...stored, ...change } as FileItemView)).toMatchObject(expected);
  });

  it('writes a page record for saving: no id, the given times, no error key when there is none', () => {
    const item = imageItemFromFileItem(stored);
    const record = fileItemFromImageItem(item, 'c-time', 'u-time');
    expect(record).toEqual({
      ...stored,
      id: undefined,
      created_at: 'c-time',
      updated_at: 'u-time',
    });
    expect('id' in record).toBe(false);
    const { processingError: _, ...withoutError } = item;
    expect('processing_error' in fileItemFromImageItem(withoutError, 'c', 'u')).toBe(false);
    expect(
      fileItemFromImageItem({ ...item, processingError: null }, 'c', 'u').processing_error,
    ).toBeNull();
  });
});

describe('names and formats from a path', () => {
  it.each([
    ['/home/ana/Pictures/IMG_0001.JPG', 'IMG_0001.JPG', 'jpg', '/home/ana/Pictures'],
    ['C:\\Users\\ana\\photo.Png', 'photo.Png', 'png', 'C:\\Users\\ana'],
    ['C:\\Users/mixed\\b.tif', 'b.tif', 'tif', 'C:\\Users/mixed'],
    ['/photos.2024/README', 'README', 'unknown', '/photos.2024'],
    ['/photos/archive.', 'archive.', 'unknown', '/photos'],
    ['/photos/.hidden', '.hidden', 'unknown', '/photos'],
    ['/photos/', 'unknown', 'unknown', '/photos'],
    ['photo.webp', 'photo.webp', 'webp', ''],
  ])('%s', (path, name, format, folder) => {
    expect([fileNameOfPath(path), formatFromPath(path), folderOfPath(path)]).toEqual([
      name,
      format,
      folder,
    ]);
  });
});

describe('failure texts of the page', () => {
  it.each<[unknown, string]>([
    ['Folder does not exist or is not a directory', 'Selected folder no longer exists'],
    [new Error('Entry not found'), 'Selected folder no longer exists'],
    ['Permission denied', 'No permission to access the selected folder'],
    ['Access is denied.', 'No permission to access the selected folder'],
    ['Not a directory', 'Selected item is not a folder'],
    ['Failed to save file items: disk I/O error', 'Failed to save file items: disk I/O error'],
    [new Error(''), 'Failed to scan the selected folder'],
    [{ code: 5 }, 'Failed to scan the selected folder'],
    [undefined, 'Failed to scan the selected folder'],
  ])('a folder scan failing with %o shows %s', (error, text) => {
    expect(folderScanFailureText(error)).toBe(text);
  });

  it('takes an error object by its message and anything else as text', () => {
    expect(failureText(new Error('boom'))).toBe('boom');
    expect(failureText('No folder selected')).toBe('No folder selected');
  });

  it('counts added files in the drop message', () => {
    expect([1, 2].map(dropAddedMessage)).toEqual([
      'Added 1 file to library',
      'Added 2 files to library',
    ]);
  });
});
