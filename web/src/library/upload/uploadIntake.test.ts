import { beforeEach, describe, expect, it, type Mock, vi } from 'vitest';
import type { ToastApi } from '../../notifications/toastTypes';
import { takeInUploadedFile, type UploadIntakeSteps } from './uploadIntake';

type Info = { filename: string; filepath: string };

let log: string[];
let toasts: { showSuccess: Mock<ToastApi['showSuccess']>; showError: Mock<ToastApi['showError']> };
let steps: UploadIntakeSteps<Info>;

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  log = [];
  toasts = { showSuccess: vi.fn(() => ''), showError: vi.fn(() => '') };
  steps = {
    readInfo: async (path) => {
      log.push(`read ${path}`);
      return { filename: path.slice(path.lastIndexOf('/') + 1), filepath: path };
    },
    save: async (info) => void log.push(`save ${info.filepath}`),
    loadFirstPage: async () => void log.push('page 1'),
  };
});

describe('taking in an uploaded photo', () => {
  it('reads, saves, shows page 1, then reports the name', async () => {
    await takeInUploadedFile({ file_path: '/up/a1.jpg', filename: 'IMG.jpg' }, steps, toasts);
    expect(log).toEqual(['read /up/a1.jpg', 'save /up/a1.jpg', 'page 1']);
    expect(toasts.showSuccess).toHaveBeenCalledWith(
      'Mobile upload successful',
      'Added a1.jpg to library',
    );
    expect(toasts.showError).not.toHaveBeenCalled();
  });

  it('two photos close together are taken in side by side, each with its own toast', async () => {
    await Promise.all([
      takeInUploadedFile({ file_path: '/up/1.jpg' }, steps, toasts),
      takeInUploadedFile({ file_path: '/up/2.jpg' }, steps, toasts),
    ]);
    expect(log).toEqual([
      'read /up/1.jpg',
      'read /up/2.jpg',
      'save /up/1.jpg',
      'save /up/2.jpg',
      'page 1',
      'page 1',
    ]);
    expect(toasts.showSuccess.mock.calls.map(([, message]) => message)).toEqual([
      'Added 1.jpg to library',
      'Added 2.jpg to library',
    ]);
  });

  it.each<[string, Partial<UploadIntakeSteps<Info>>, unknown, string]>([
    [
      'a file gone before it was read',
      { readInfo: () => Promise.reject('File does not exist') },
      { file_path: '/up/x.jpg' },
      'Uploaded file no longer exists',
    ],
    [
      'a failed save, shown as it came',
      { save: () => Promise.reject('Failed to save file items: disk I/O error') },
      { file_path: '/up/x.jpg' },
      'Failed to save file items: disk I/O error',
    ],
    ['a payload without a path', {}, null, "Cannot read properties of null (reading 'file_path')"],
  ])('%s ends in an error toast and adds nothing', async (_, broken, payload, message) => {
    const saved = vi.fn(steps.save);
    await takeInUploadedFile(payload, { ...steps, save: saved, ...broken }, toasts);
    expect(toasts.showError).toHaveBeenCalledWith('Failed to process uploaded file', message);
    expect(toasts.showSuccess).not.toHaveBeenCalled();
    expect(log).not.toContain('page 1');
  });
});
