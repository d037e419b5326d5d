/**
 * An init script that plays the native shell inside the page: it injects the
 * IPC object, records every call in window.__shellCalls, answers the frame's
 * window commands and lets a test deliver events through window.__shellDeliver.
 */
export const fakeShellScript = () => {
  let receiver = null;
  const queued = [];
  const listened = new Set();
  let maximized = false;
  window.__shellCalls = [];
  const send = (message) => {
    const text = JSON.stringify(message);
    if (receiver) receiver(text);
    else queued.push(text);
  };
  window.__shellDeliver = (event, payload) => {
    if (listened.has(event)) send({ event, payload });
  };
  const answers = {
    get_platform_info: () => 'windows',
    is_window_maximized: () => maximized,
    toggle_maximize: () => {
      maximized = !maximized;
      return null;
    },
    minimize_window: () => null,
    close_window: () => null,
    'plugin:event|listen': (args) => {
      listened.add(args.event);
      return listened.size;
    },
    'plugin:event|unlisten': (args) => {
      listened.delete(args.event);
      return null;
    },
    'plugin:event|emit': () => null,
    'plugin:window|internal_toggle_maximize': () => null,
    'plugin:window|start_dragging': () => null,
  };
  window.__VEXLO_IPC__ = {
    label: 'main',
    post(text) {
      const call = JSON.parse(text);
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
    subscribe(handler) {
      receiver = handler;
      queued.splice(0).forEach((text) => handler(text));
    },
    deliver(text) {
      send(JSON.parse(text));
    },
  };
};
