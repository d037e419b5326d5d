/**
 * The page's only link to the native shell.
 *
 * Protocol. At document start the shell injects one object into every page of
 * the app origin (vexlo://localhost/):
 *
 *   window.__VEXLO_IPC__ = {
 *     label: string,                 // the window's label: "main" or "splash"
 *     post(text): void,              // one JSON text {id, cmd, args} to the shell
 *     subscribe(handler): void,      // the one receiver; earlier messages are queued
 *                                    // and flushed when it subscribes
 *     deliver(text): void,           // called only by the shell with one JSON text
 *   }
 *
 * Calls: post(JSON.stringify({id, cmd, args})); id is a positive integer unique
 * within this page, args is always an object ({} when there are none).
 * Replies: {"id":N,"ok":true,"value":<any JSON>} or
 *          {"id":N,"ok":false,"error":"<plain error text>"}.
 * `invoke` resolves with the value or rejects with the plain error text (a
 * string, never an Error object).
 * Events share the same ordered channel: {"event":"<name>","payload":<any JSON>}.
 * So an event the shell emitted before it answered a call reaches us first.
 *
 * Shell-owned commands:
 *   plugin:event|listen    {event}            -> numeric listener id; from then on
 *                                                the shell delivers that event here
 *   plugin:event|unlisten  {event, eventId}   -> null
 *   plugin:event|emit      {event, payload}   -> null; delivered to every page that
 *                                                listens and to native listeners
 *   plugin:window|internal_toggle_maximize {} -> null
 *   plugin:window|start_dragging {}           -> null
 *   plugin:window|start_resize_dragging {value} -> null; value names the edge:
 *                                                North, South, East, West, NorthEast,
 *                                                NorthWest, SouthEast or SouthWest
 *
 * Shell events: "shell:window-resized" {width, height, maximized};
 * "shell:drag-enter" {paths}; "shell:drag-over" {}; "shell:drag-leave" {};
 * "shell:drag-drop" {paths}.
 *
 * The bridge keeps its own handler table per event and registers each event
 * name with the shell once, while at least one handler wants it.
 *
 * The entry point hands the bridge its transport (connectBridge) before the
 * first render: in the program the shell's object, in the development server
 * and the tests an in-memory stand-in speaking the same protocol. A page
 * without one shows an error instead of its pages, so no call goes unanswered.
 */
import type { CallMessage, EventMessage, VexloIpc } from './ipc';

export type UnlistenFn = () => void;

export type DragDropEvent = {
  type: 'enter' | 'over' | 'leave' | 'drop';
  paths: string[];
};

export type WindowResized = { width: number; height: number; maximized: boolean };

type Pending = { resolve: (value: unknown) => void; reject: (error: string) => void };
type EventEntry = { handlers: Set<(payload: unknown) => void>; registration: Promise<number> };

export interface Bridge {
  invoke<T>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  listen<T>(event: string, handler: (payload: T) => void): Promise<UnlistenFn>;
  emit(event: string, payload?: unknown): Promise<void>;
}

function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  try {
    return JSON.stringify(error) ?? String(error);
  } catch {
    return String(error);
  }
}

export function createBridge(ipc: VexloIpc): Bridge {
  let nextId = 1;
  const pending = new Map<number, Pending>();
  const events = new Map<string, EventEntry>();

  const receive = (text: string) => {
    let message: {
      id?: unknown;
      ok?: unknown;
      value?: unknown;
      error?: unknown;
    } & Partial<EventMessage>;
    try {
      message = JSON.parse(text);
    } catch (error) {
      console.error('Failed to read a message from the shell:', error);
      return;
    }
    if (typeof message.id === 'number') {
      const call = pending.get(message.id);
      if (!call) return;
      pending.delete(message.id);
      if (message.ok) call.resolve(message.value);
      else call.reject(errorText(message.error));
    } else if (typeof message.event === 'string') {
      const entry = events.get(message.event);
      if (!entry) return;
      for (const handler of [...entry.handlers]) {
        try {
          handler(message.payload);
        } catch (error) {
          console.error(`Event handler for ${message.event} failed:`, error);
        }
      }
    }
  };
  ipc.subscribe(receive);

  const invoke = <T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> =>
    new Promise<T>((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve: resolve as (value: unknown) => void, reject });
      const call: CallMessage = { id, cmd, args };
      try {
        ipc.post(JSON.stringify(call));
      } catch (error) {
        pending.delete(id);
        reject(errorText(error));
      }
    });

  const listen = async <T>(event: string, handler: (payload: T) => void): Promise<UnlistenFn> => {
    let entry = events.get(event);
    if (!entry) {
      const created: EventEntry = {
        handlers: new Set(),
        registration: invoke<number>('plugin:event|listen', { event }),
      };
      created.registration.catch(() => {
        if (events.get(event) === created) events.delete(event);
      });
      events.set(event, created);
      entry = created;
    }
    // A wrapper per call, so the same function may listen twice and unlisten once.
    const wrapper = (payload: unknown) => handler(payload as T);
    const current = entry;
    current.handlers.add(wrapper);
    try {
      await current.registration;
    } catch (error) {
      current.handlers.delete(wrapper);
      throw error;
    }
    let done = false;
    return () => {
      if (done) return;
      done = true;
      current.handlers.delete(wrapper);
      if (current.handlers.size > 0 || events.get(event) !== current) return;
      events.delete(event);
      current.registration
        .then((eventId) => invoke('plugin:event|unlisten', { event, eventId }))
        .catch(() => {});
    };
  };

  const emit = async (event: string, payload?: unknown): Promise<void> => {
    await invoke('plugin:event|emit', { event, payload: payload ?? null });
  };

  return { invoke, listen, emit };
}

let defaultBridge: Bridge | null = null;

const NOT_CONNECTED = 'The page is not connected to the native side';

/** Sends the page's calls and events through `ipc` from now on. */
export function connectBridge(ipc: VexloIpc): void {
  defaultBridge = createBridge(ipc);
}

/** Runs `call` on the connected bridge; without one the call fails like a refused command. */
function withBridge<R>(call: (bridge: Bridge) => Promise<R>): Promise<R> {
  return defaultBridge ? call(defaultBridge) : Promise.reject(NOT_CONNECTED);
}

/** True when the page runs inside the native shell. */
export function isInShell(): boolean {
  return typeof window !== 'undefined' && window.__VEXLO_IPC__ !== undefined;
}

export function invoke<T>(cmd: string, args?: Record<string, unknown>): Promise<T> {
  return withBridge((bridge) => bridge.invoke<T>(cmd, args));
}

export function listen<T>(event: string, handler: (payload: T) => void): Promise<UnlistenFn> {
  return withBridge((bridge) => bridge.listen<T>(event, handler));
}

export function emit(event: string, payload?: unknown): Promise<void> {
  return withBridge((bridge) => bridge.emit(event, payload));
}

export function onWindowResized(handler: (size: WindowResized) => void): Promise<UnlistenFn> {
  return listen<WindowResized>('shell:window-resized', handler);
}

/** Follows the shell's four drag-and-drop events as one stream. */
export async function onDragDrop(handler: (event: DragDropEvent) => void): Promise<UnlistenFn> {
  const kinds: Array<[DragDropEvent['type'], string]> = [
    ['enter', 'shell:drag-enter'],
    ['over', 'shell:drag-over'],
    ['leave', 'shell:drag-leave'],
    ['drop', 'shell:drag-drop'],
  ];
  const unlistens: UnlistenFn[] = [];
  try {
    for (const [type, event] of kinds) {
      unlistens.push(
        await listen<{ paths?: string[] } | null>(event, (payload) =>
          handler({ type, paths: Array.isArray(payload?.paths) ? payload.paths : [] }),
        ),
      );
    }
  } catch (error) {
    unlistens.forEach((unlisten) => unlisten());
    throw error;
  }
  return () => unlistens.forEach((unlisten) => unlisten());
}

/**
 * Address under which the web view may load a local file. The shell serves no
 * local files through its asset scheme, so such an address does not load an
 * image; callers use it only as a last resort and handle the failed load.
 */
export function convertFileSrc(path: string): string {
  return `vexlo://localhost/asset/${encodeURIComponent(path)}`;
}
