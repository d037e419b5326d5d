import { describe, expect, it } from 'vitest';
import { createBridge } from '../../native/bridge';
import { createFakeBackend } from './fakeBackend';
import { createFakeIpc } from './fakeIpc';
import { SETTING_KEYS } from './presets';

const settings = Object.fromEntries(
  SETTING_KEYS.map((key) => [key, key === 'output_folder' ? '/out' : 0]),
);
const paths = ['/in/a.jpg', 'C:\\in\\b.png', '/in/c.gif'];

async function setUp() {
  const backend = createFakeBackend();
  backend.control.batch.script({ stepMs: 0 });
  const bridge = createBridge(createFakeIpc(backend));
  const events: unknown[] = [];
  await bridge.listen('batch-progress', (payload) => events.push(payload));
  const run = (inputPaths = paths) =>
    bridge.invoke<Array<{ success: boolean; originalPath: string; errorMessage: string | null }>>(
      'process_images_batch',
      { inputPaths, settings },
    );
  const until = async (test: () => boolean) => {
    while (!test()) await new Promise((resolve) => setTimeout(resolve));
  };
  return { backend, bridge, events, run, until };
}

describe('fake batch', () => {
  it('emits before each image and answers one result per path in input order, failures included', async () => {
    const { backend, events, run } = await setUp();
    backend.control.batch.script({ failures: { 'C:\\in\\b.png': 'Failed to open image: bad' } });
    const results = await run();
    expect(events).toEqual([
      { current: 1, total: 3, current_file: 'a.jpg' },
      { current: 2, total: 3, current_file: 'b.png' },
      { current: 3, total: 3, current_file: 'c.gif' },
    ]);
    expect(
      results.map((result) => [result.originalPath, result.success, result.errorMessage]),
    ).toEqual([
      ['/in/a.jpg', true, null],
      ['C:\\in\\b.png', false, 'Failed to open image: bad'],
      ['/in/c.gif', true, null],
    ]);
  });

  it('stops at a cancel: inside an image with "Processing cancelled", before an image with nothing more', async () => {
    const { backend, bridge, events, run, until } = await setUp();
    backend.control.batch.script({ holdDuring: 2 });
    const during = run();
    await until(backend.control.batch.isHeld);
    await bridge.invoke('cancel_processing');
    expect((await during).map((result) => result.errorMessage)).toEqual([
      null,
      'Processing cancelled',
    ]);
    expect(events).toHaveLength(2);

    // The flag stays set until it is reset: the next batch handles nothing.
    expect(await run()).toEqual([]);
    await bridge.invoke('reset_cancel_flag');
    backend.control.batch.script({ holdDuring: null, holdBefore: 3 });
    const between = run();
    await until(backend.control.batch.isHeld);
    await bridge.invoke('cancel_processing');
    expect((await between).map((result) => result.success)).toEqual([true, true]);
  });

  it('fails as a whole when an event cannot be delivered, and checks its arguments', async () => {
    const { backend, bridge, run } = await setUp();
    backend.control.batch.script({ emitFailure: { at: 2, cause: 'the window is gone' } });
    await expect(run()).rejects.toBe('Failed to emit progress: the window is gone');
    const { output_folder: _dropped, ...partial } = settings;
    await expect(
      bridge.invoke('process_images_batch', { inputPaths: paths, settings: partial }),
    ).rejects.toBe(
      'invalid args `settings` for command `process_images_batch`: missing field `output_folder`',
    );
    expect(await run([])).toEqual([]);
  });
});
