import type { Page } from '@playwright/test';

export type ShellCall = { id: number; cmd: string; args: Record<string, unknown> };

declare global {
  interface Window {
    __shellCalls: ShellCall[];
    __shellDeliver: (event: string, payload: unknown) => void;
  }
}

/**
 * An init script that plays the native shell inside the page: it injects the
 * IPC object, records every call in window.__shellCalls, answers the frame's
 * window commands and the library page's start with an empty store, and lets
 * a test deliver events through window.__shellDeliver.
 */
export const fakeShellScript = () => {
  let receiver: ((text: string) => void) | null = null;
  const queued: string[] = [];
  const listened = new Set<string>();
  let maximized = false;
  window.__shellCalls = [];
  const send = (message: unknown) => {
    const text = JSON.stringify(message);
    if (receiver) receiver(text);
    else queued.push(text);
  };
  window.__shellDeliver = (event: string, payload: unknown) => {
    if (listened.has(event)) send({ event, payload });
  };
  const answers: Record<string, (args: Record<string, unknown>) => unknown> = {
    get_platform_info: () => 'windows',
    is_window_maximized: () => maximized,
    toggle_maximize: () => {
      maximized = !maximized;
      return null;
    },
    minimize_window: () => null,
    close_window: () => null,
    // The library page's start: no presets, an empty list.
    get_settings_overview: () => [],
    get_file_items_paginated: () => [[], 0],
    'plugin:event|listen': (args) => {
      listened.add(args.event as string);
      return listened.size;
    },
    'plugin:event|unlisten': (args) => {
      listened.delete(args.event as string);
      return null;
    },
    'plugin:event|emit': () => null,
    'plugin:window|internal_toggle_maximize': () => null,
    'plugin:window|start_dragging': () => null,
    'plugin:window|start_resize_dragging': () => null,
  };
  window.__VEXLO_IPC__ = {
    label: 'main',
    post(text: string) {
      const call = JSON.parse(text) as ShellCall;
      window.__shellCalls.push(call);
      const answer = answers[call.cmd];
      setTimeout(() =>
        send(
          answer
            ? { id: call.id, ok: true, value: answer(call.args) }
            : { id: call.id, ok: false, error: `Command ${call.cmd} not found` },
        ),
      );
    },
    subscribe(handler: (text: string) => void) {
      receiver = handler;
      queued.splice(0).forEach((text) => handler(text));
    },
    deliver(text: string) {
      send(JSON.parse(text));
    },
  };
};

/** The names of the commands the page sent so far, in order. */
export const calls = (page: Page) =>
  page.evaluate(() => window.__shellCalls.map((call) => call.cmd));

/** Waits until the page has sent `cmd` at least `count` times. */
export const waitForCall = (page: Page, cmd: string, count = 1) =>
  page.waitForFunction(
    ([name, n]) => window.__shellCalls.filter((call) => call.cmd === name).length >= n,
    [cmd, count] as const,
  );
