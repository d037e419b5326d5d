import { describe, expect, it, vi } from 'vitest';
import { createBridge } from './bridge';
import type { VexloIpc } from './ipc';

/** A scripted shell: records posts; the test answers and emits by hand. */
function scriptedShell() {
  const posted: Array<{ id: number; cmd: string; args: Record<string, unknown> }> = [];
  let receiver: (text: string) => void = () => {};
  const ipc: VexloIpc = {
    label: 'main',
    post: (text) => posted.push(JSON.parse(text)),
    subscribe: (handler) => {
      receiver = handler;
    },
    deliver: (text) => receiver(text),
  };
  const last = (cmd: string) => [...posted].reverse().find((call) => call.cmd === cmd)!;
  return {
    ipc,
    posted,
    reply: (id: number, value: unknown) => receiver(JSON.stringify({ id, ok: true, value })),
    fail: (id: number, error: unknown) => receiver(JSON.stringify({ id, ok: false, error })),
    event: (event: string, payload: unknown) => receiver(JSON.stringify({ event, payload })),
    raw: (text: string) => receiver(text),
    last,
    /** Answers every listen request still open with a listener id. */
    grantListens: async () => {
      for (const call of posted.filter((c) => c.cmd === 'plugin:event|listen'))
        receiverReply(call.id);
      await Promise.resolve();
    },
  };
  function receiverReply(id: number) {
    receiver(JSON.stringify({ id, ok: true, value: id * 10 }));
  }
}

const flush = () => new Promise((resolve) => setTimeout(resolve));

describe('bridge calls', () => {
  it('posts {id, cmd, args} with an object for args and settles by id in any order', async () => {
    const shell = scriptedShell();
    const bridge = createBridge(shell.ipc);
    const first = bridge.invoke('get_platform_info');
    const second = bridge.invoke('check_dir_exists', { path: '/tmp' });
    expect(shell.posted).toEqual([
      { id: 1, cmd: 'get_platform_info', args: {} },
      { id: 2, cmd: 'check_dir_exists', args: { path: '/tmp' } },
    ]);
    shell.reply(2, true);
    shell.fail(1, 'Main window not found');
    await expect(second).resolves.toBe(true);
    await expect(first).rejects.toBe('Main window not found');
  });

  it('rejects with plain text even when the shell cannot be reached', async () => {
    const bridge = createBridge({
      label: 'main',
      post: () => {
        throw new Error('gone');
      },
      subscribe: () => {},
      deliver: () => {},
    });
    await expect(bridge.invoke('x')).rejects.toBe('gone');
  });

  it('ignores unreadable messages and replies nobody waits for', async () => {
    const shell = scriptedShell();
    const bridge = createBridge(shell.ipc);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const call = bridge.invoke('get_platform_info');
    shell.raw('not json');
    shell.reply(99, 'stray');
    shell.reply(1, 'windows');
    await expect(call).resolves.toBe('windows');
  });
});

describe('bridge events', () => {
  it('registers an event once for several handlers and unregisters with the last one', async () => {
    const shell = scriptedShell();
    const bridge = createBridge(shell.ipc);
    const a = vi.fn();
    const b = vi.fn();
    const listenA = bridge.listen('batch-progress', a);
    const listenB = bridge.listen('batch-progress', b);
    expect(shell.posted.filter((c) => c.cmd === 'plugin:event|listen')).toEqual([
      { id: 1, cmd: 'plugin:event|listen', args: { event: 'batch-progress' } },
    ]);
    shell.reply(1, 7);
    const [stopA, stopB] = await Promise.all([listenA, listenB]);

    shell.event('batch-progress', { current: 1, total: 2, current_file: 'a.jpg' });
    expect(a).toHaveBeenCalledWith({ current: 1, total: 2, current_file: 'a.jpg' });
    expect(b).toHaveBeenCalledTimes(1);

    stopA();
    stopA();
    shell.event('batch-progress', null);
    expect(a).toHaveBeenCalledTimes(1);
    expect(b).toHaveBeenCalledTimes(2);
    expect(shell.posted.some((c) => c.cmd === 'plugin:event|unlisten')).toBe(false);

    stopB();
    await flush();
    expect(shell.last('plugin:event|unlisten').args).toEqual({
      event: 'batch-progress',
      eventId: 7,
    });
    shell.event('batch-progress', null);
    expect(b).toHaveBeenCalledTimes(2);
  });

  it('delivers an event that arrives before a reply first, on the same channel', async () => {
    const shell = scriptedShell();
    const bridge = createBridge(shell.ipc);
    const order: string[] = [];
    const listening = bridge.listen('file-uploaded', () => order.push('event'));
    shell.reply(1, 1);
    await listening;
    const call = bridge.invoke('save_file_items', { items: [] }).then(() => order.push('reply'));
    shell.event('file-uploaded', { file_path: '/x.jpg' });
    shell.reply(2, null);
    await call;
    expect(order).toEqual(['event', 'reply']);
  });

  it('a refused listen rejects with its text, and the next listen asks again', async () => {
    const shell = scriptedShell();
    const bridge = createBridge(shell.ipc);
    const refused = bridge.listen('show-about', vi.fn());
    shell.fail(1, 'Command plugin:event|listen not allowed by ACL');
    await expect(refused).rejects.toBe('Command plugin:event|listen not allowed by ACL');
    const handler = vi.fn();
    const again = bridge.listen('show-about', handler);
    expect(shell.last('plugin:event|listen').id).toBe(2);
    shell.reply(2, 3);
    await again;
    shell.event('show-about', null);
    expect(handler).toHaveBeenCalledWith(null);
  });

  it('emits with a null payload when none is given', async () => {
    const shell = scriptedShell();
    const bridge = createBridge(shell.ipc);
    const sent = bridge.emit('frontend-ready');
    expect(shell.posted[0]).toEqual({
      id: 1,
      cmd: 'plugin:event|emit',
      args: { event: 'frontend-ready', payload: null },
    });
    shell.reply(1, null);
    await expect(sent).resolves.toBeUndefined();
  });
});

describe('drag and drop stream', () => {
  it('maps the four shell events to one stream and stops all of them together', async () => {
    vi.resetModules();
    const shell = scriptedShell();
    const { connectBridge, onDragDrop } = await import('./bridge');
    connectBridge(shell.ipc);
    const seen = vi.fn();
    const subscribing = onDragDrop(seen);
    for (let step = 0; step < 4; step += 1) {
      await flush();
      await shell.grantListens();
    }
    const stop = await subscribing;
    shell.event('shell:drag-enter', { paths: ['/a.png'] });
    shell.event('shell:drag-over', {});
    shell.event('shell:drag-leave', {});
    shell.event('shell:drag-drop', { paths: ['/a.png', '/b'] });
    expect(seen.mock.calls.map(([event]) => event)).toEqual([
      { type: 'enter', paths: ['/a.png'] },
      { type: 'over', paths: [] },
      { type: 'leave', paths: [] },
      { type: 'drop', paths: ['/a.png', '/b'] },
    ]);
    stop();
    await flush();
    const unlistened = shell.posted
      .filter((c) => c.cmd === 'plugin:event|unlisten')
      .map((c) => c.args.event);
    expect(unlistened.sort()).toEqual([
      'shell:drag-drop',
      'shell:drag-enter',
      'shell:drag-leave',
      'shell:drag-over',
    ]);
  });
});

describe('the page-wide bridge', () => {
  it('refuses calls, listens and emits with one text until the entry point connects it', async () => {
    vi.resetModules();
    const { connectBridge, emit, invoke, listen } = await import('./bridge');
    const refused = 'The page is not connected to the native side';
    await expect(invoke('get_platform_info')).rejects.toBe(refused);
    await expect(listen('batch-progress', () => {})).rejects.toBe(refused);
    await expect(emit('frontend-ready')).rejects.toBe(refused);

    const shell = scriptedShell();
    connectBridge(shell.ipc);
    const answer = invoke('get_platform_info');
    await flush();
    shell.reply(shell.last('get_platform_info').id, 'linux');
    await expect(answer).resolves.toBe('linux');
  });
});
