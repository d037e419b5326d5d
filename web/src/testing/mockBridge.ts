/**
 * A stand-in for ../native/bridge in unit tests of the library page:
 * `vi.mock('../native/bridge', () => import('../testing/mockBridge'))`. Each test sets
 * `mockNative.answer` to play the native side.
 */
import type { DragDropEvent, UnlistenFn } from '../native/bridge';

type Answer = (cmd: string, args: Record<string, unknown>) => unknown;

export const mockNative = {
  /** Answers a command (a value or a promise); throwing a text rejects the call with it. */
  answer: (() => null) as Answer,
  inShell: false,
  calls: [] as Array<{ cmd: string; args: Record<string, unknown> }>,
  dragHandler: null as ((event: DragDropEvent) => void) | null,
  listeners: new Map<string, Set<(payload: unknown) => void>>(),
  /** Every listen and unlisten, in order ("+event", "-event"). */
  subscriptions: [] as string[],
};

export function resetMockNative(answer: Answer, inShell = false) {
  mockNative.answer = answer;
  mockNative.inShell = inShell;
  mockNative.calls = [];
  mockNative.dragHandler = null;
  mockNative.listeners = new Map();
  mockNative.subscriptions = [];
}

/** The calls of one command so far. */
export const callsOf = (cmd: string) => mockNative.calls.filter((call) => call.cmd === cmd);

export function invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  mockNative.calls.push({ cmd, args });
  return Promise.resolve().then(() => mockNative.answer(cmd, args) as T);
}

export const isInShell = () => mockNative.inShell;

export async function onDragDrop(handler: (event: DragDropEvent) => void): Promise<UnlistenFn> {
  mockNative.dragHandler = handler;
  return () => {
    if (mockNative.dragHandler === handler) mockNative.dragHandler = null;
  };
}

export async function listen<T>(event: string, handler: (payload: T) => void): Promise<UnlistenFn> {
  const wrapped = (payload: unknown) => handler(payload as T);
  if (!mockNative.listeners.has(event)) mockNative.listeners.set(event, new Set());
  mockNative.listeners.get(event)!.add(wrapped);
  mockNative.subscriptions.push(`+${event}`);
  return () => {
    mockNative.listeners.get(event)?.delete(wrapped);
    mockNative.subscriptions.push(`-${event}`);
  };
}

/** Sends an event to the page's listeners. */
export function deliver(event: string, payload: unknown) {
  mockNative.listeners.get(event)?.forEach((handler) => handler(payload));
}
