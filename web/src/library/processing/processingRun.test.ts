import { describe, expect, it, vi } from 'vitest';
import { createBridge } from '../../native/bridge';
import { createFakeBackend } from '../../testing/fake/fakeBackend';
import { createFakeIpc } from '../../testing/fake/fakeIpc';
import { builtInPageSettings, type PageSettings } from '../pageSettings';
import { runProcessing, type RunView } from './processingRun';
import type { ProgressRecord } from './progress';

const fileRecord = (n: number) => ({
  filename: `f${n}.jpg`,
  filepath: `/in/f${n}.jpg`,
  width: 0,
  height: 0,
  size: 100 * n,
  format: 'jpg',
  file_created_at: '2026-01-01T00:00:00.000Z',
  thumbnail_name: '',
  processing_status: 'pending',
});

type Toast = [string, string, string?];

async function setUp(fileCount: number) {
  const backend = createFakeBackend();
  backend.control.batch.script({ stepMs: 0 });
  backend.control.addFolder('./output', []);
  const bridge = createBridge(createFakeIpc(backend));
  await bridge.invoke('save_file_items', {
    items: Array.from({ length: fileCount }, (_, i) => fileRecord(i + 1)),
  });
  const toasts: Toast[] = [];
  const toastApi = {
    showSuccess: (title: string, message?: string) =>
      String(toasts.push(['success', title, message])),
    showWarning: (title: string, message?: string) =>
      String(toasts.push(['warning', title, message])),
    showError: (title: string, message?: string) => String(toasts.push(['error', title, message])),
  };
  const shown: Array<ProgressRecord | 'started' | 'finished'> = [];
  const view: RunView = {
    started: () => shown.push('started'),
    showProgress: (progress) => shown.push(progress),
    cancelRequested: () => backend.control.batch.cancelRequested(),
    finished: () => shown.push('finished'),
  };
  const loadPage = vi.fn(async () => {});
  const run = (
    settings: PageSettings | null = { ...builtInPageSettings },
    invoke = bridge.invoke,
  ) => runProcessing(invoke, toastApi, { settings, shownPage: 2, loadPage }, view);
  const statuses = async () =>
    (
      await bridge.invoke<Array<{ filepath: string; processing_status: string }>>(
        'get_all_file_items',
      )
    )
      .reverse()
      .map((item) => item.processing_status);
  backend.control.calls.length = 0;
  return { backend, bridge, toasts, shown, loadPage, run, statuses };
}

describe('processing run', () => {
  it.each<
    [string, (fake: Awaited<ReturnType<typeof setUp>>) => PageSettings | null, Toast, string[]]
  >([
    [
      'no settings loaded',
      () => null,
      ['warning', 'Settings not loaded, please try again later', undefined],
      [],
    ],
    [
      'a blank output folder',
      () => ({ ...builtInPageSettings, outputFolder: '  ' }),
      [
        'error',
        'Output folder is not set',
        'Please configure the output folder in Settings before processing images.',
      ],
      [],
    ],
    [
      'a missing output folder',
      () => ({ ...builtInPageSettings, outputFolder: '/nowhere' }),
      [
        'error',
        'Output folder does not exist',
        'The configured output folder does not exist. Please set a valid output folder in Settings before processing images.',
      ],
      ['check_dir_exists'],
    ],
    [
      'a failed folder check',
      ({ backend }) => {
        backend.control.failCommand('check_dir_exists', 'boom');
        return { ...builtInPageSettings };
      },
      ['error', 'Failed to verify output folder', 'Unknown error when checking output folder.'],
      ['check_dir_exists'],
    ],
    [
      'an unreadable library',
      ({ backend }) => {
        backend.control.failCommand(
          'get_all_file_items',
          'Failed to get all file items: disk I/O error',
        );
        return { ...builtInPageSettings };
      },
      ['error', 'Failed to load images', 'Failed to get all file items: disk I/O error'],
      ['check_dir_exists', 'get_all_file_items'],
    ],
    [
      'an empty library',
      ({ backend }) => {
        backend.control.call('clear_file_items');
        backend.control.calls.length = 0;
        return { ...builtInPageSettings };
      },
      ['warning', 'No images to process', undefined],
      ['check_dir_exists', 'get_all_file_items'],
    ],
  ])('stops before it starts on %s, with one toast', async (_case, arrange, toast, commands) => {
    const fake = await setUp(3);
    await fake.run(arrange(fake));
    expect(fake.toasts).toEqual([toast]);
    expect(fake.shown).toEqual([]);
    expect(fake.backend.control.calls.map((call) => call.cmd)).toEqual(commands);
  });

  it('takes the whole library in list order, and uses the output folder as stored', async () => {
    const fake = await setUp(23);
    fake.backend.control.addFolder('out ', []);
    await fake.run({ ...builtInPageSettings, outputFolder: 'out ' });
    const argsOf = (cmd: string) =>
      fake.backend.control.calls.find((call) => call.cmd === cmd)!.args;
    const inputPaths = argsOf('process_images_batch').inputPaths as string[];
    expect(inputPaths).toHaveLength(23);
    expect(inputPaths[0]).toBe('/in/f23.jpg');
    expect(argsOf('check_dir_exists')).toEqual({ path: 'out ' });
    expect(argsOf('open_output_folder')).toEqual({ path: 'out ' });
    expect(fake.shown.at(-2)).toEqual({
      current: 23,
      total: 23,
      currentFile: 'Completed',
      successCount: 23,
      errorCount: 0,
    });
    expect(fake.loadPage).toHaveBeenCalledWith(2);
  });

  it('resets the flag before it marks the files, so a cancel during the marking stops the batch at once', async () => {
    const fake = await setUp(4);
    let cancelled = false;
    const invoke = (async (cmd: string, args?: Record<string, unknown>) => {
      if (cmd === 'update_file_processing_status' && !cancelled) {
        cancelled = true;
        await fake.bridge.invoke('cancel_processing');
      }
      return fake.bridge.invoke(cmd, args);
    }) as typeof fake.bridge.invoke;
    await fake.run({ ...builtInPageSettings }, invoke);
    expect(await fake.statuses()).toEqual(['pending', 'pending', 'pending', 'pending']);
    expect(fake.toasts).toEqual([['warning', 'Processing Cancelled', 'Processed 0 of 4 images.']]);
    expect(fake.shown.at(-2)).toMatchObject({ current: 0, total: 4, currentFile: 'Cancelled' });
  });

  it('puts back to "pending" what a failed batch left "processing", and stores an empty log', async () => {
    const fake = await setUp(3);
    fake.backend.control.batch.script({ emitFailure: { at: 2, cause: 'the window is gone' } });
    await fake.run();
    expect(fake.toasts).toEqual([
      ['error', 'Processing failed', 'Failed to emit progress: the window is gone'],
    ]);
    expect(await fake.statuses()).toEqual(['pending', 'pending', 'pending']);
    const [log] = await fake.bridge.invoke<Array<Record<string, unknown>>>('get_processing_logs', {
      offset: 0,
      limit: 5,
    });
    expect(log).toMatchObject({
      totalFiles: 0,
      processedFiles: 0,
      successfulFiles: 0,
      failedFiles: 0,
    });
    expect(await fake.bridge.invoke('get_processing_log_items_count', { logId: log.id })).toBe(0);
    expect(fake.shown).toEqual(['started', 'finished']);
    expect(fake.loadPage).not.toHaveBeenCalled();
  });

  it('keeps going when the log, the opener or the clearing fail, and says so only on the console', async () => {
    const fake = await setUp(2);
    const console = vi.spyOn(globalThis.console, 'error').mockImplementation(() => {});
    fake.backend.control.failCommand(
      'save_processing_log',
      'Failed to save processing log: locked',
    );
    fake.backend.control.failCommand('open_output_folder', 'Failed to open folder: no handler');
    fake.backend.control.failCommand('clear_file_items', 'Failed to clear file items: locked');
    await fake.run({ ...builtInPageSettings, clearListAfterProcess: true });
    expect(fake.toasts).toEqual([
      ['success', 'Processing completed', 'Successfully processed 2 images'],
    ]);
    expect(console.mock.calls).toEqual([
      ['Failed to open output folder:', 'Failed to open folder: no handler'],
      ['Failed to clear file list:', 'Failed to clear file items: locked'],
    ]);
    expect(await fake.statuses()).toEqual(['completed', 'completed']);
  });
});
