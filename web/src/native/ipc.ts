/** The one object the shell injects into every page of the app origin. */
export interface VexloIpc {
  /** The window's label: "main" or "splash". */
  label: string;
  /** Sends one JSON text to the shell. */
  post(text: string): void;
  /** Registers the one receiver; messages that arrived earlier are flushed to it. */
  subscribe(handler: (text: string) => void): void;
  /** Called only by the shell, with one JSON text. */
  deliver(text: string): void;
}

declare global {
  interface Window {
    __VEXLO_IPC__?: VexloIpc;
  }
}

export type Reply =
  { id: number; ok: true; value: unknown } | { id: number; ok: false; error: string };

export type EventMessage = { event: string; payload: unknown };

export type CallMessage = { id: number; cmd: string; args: Record<string, unknown> };
