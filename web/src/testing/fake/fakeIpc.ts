import type { CallMessage, VexloIpc } from '../../native/ipc';
import { createFakeBackend, type FakeBackend } from './fakeBackend';

/**
 * An in-page stand-in for the shell's injected object: the same messages,
 * answered by the in-memory backend, always asynchronously and in order.
 */
export function createFakeIpc(backend: FakeBackend = createFakeBackend()): VexloIpc {
  let receiver: ((text: string) => void) | null = null;
  const queued: string[] = [];
  const listened = new Map<string, number>();
  let nextListenerId = 1;

  const send = (message: object) => {
    const text = JSON.stringify(message);
    if (receiver) receiver(text);
    else queued.push(text);
  };
  // Like the shell, events reach the page only while it listens to them.
  backend.connect((event, payload) => {
    if (listened.has(event)) send({ event, payload });
  });

  const answer = ({ cmd, args }: CallMessage): unknown => {
    switch (cmd) {
      case 'plugin:event|listen': {
        const event = String(args.event);
        const id = listened.get(event) ?? nextListenerId++;
        listened.set(event, id);
        return id;
      }
      case 'plugin:event|unlisten':
        listened.delete(String(args.event));
        return null;
      case 'plugin:event|emit': {
        const event = String(args.event);
        if (listened.has(event)) setTimeout(() => send({ event, payload: args.payload ?? null }));
        return null;
      }
      default:
        if (cmd.startsWith('plugin:')) throw `Command ${cmd} not allowed by ACL`;
        return backend.handle(cmd, args);
    }
  };

  const ipc: VexloIpc = {
    label: 'main',
    post(text) {
      const call = JSON.parse(text) as CallMessage;
      const succeed = (value: unknown) => send({ id: call.id, ok: true, value: value ?? null });
      const fail = (error: unknown) => send({ id: call.id, ok: false, error: String(error) });
      setTimeout(() => {
        try {
          const value = answer(call);
          // A long command (the batch) answers when it ends; the rest at once.
          if (value instanceof Promise) value.then(succeed, fail);
          else succeed(value);
        } catch (error) {
          fail(error);
        }
      });
    },
    subscribe(handler) {
      receiver = handler;
      queued.splice(0).forEach((text) => handler(text));
    },
    deliver(text) {
      send(JSON.parse(text));
    },
  };
  return ipc;
}
