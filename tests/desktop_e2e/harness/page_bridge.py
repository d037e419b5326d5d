"""Native commands and shell events seen from the main window's page, through
the page bridge that the shell injects (window.__VEXLO_IPC__).

The bridge has one receiver, the web application's own, and it must keep it.
So a script of the test posts its calls with ids far above the page's own
and reads the shell's answers and events off the page's single ordered
channel as the page's receiver parses them (JSON.parse is wrapped, once per
page load, to keep a copy of every message from the shell). The page itself
ignores answers to ids it never sent, so it works on undisturbed."""
import json
import time

# Installs the tap in the current page, once per page load.
_TAP = """
if (!window.__vexloTestTap) {
  const parse = JSON.parse;
  const tap = { nextId: 1000000000, replies: {}, events: [], parse };
  JSON.parse = function (text, reviver) {
    const value = parse.call(JSON, text, reviver);
    if (typeof text === 'string' && value !== null && typeof value === 'object') {
      if (text.startsWith('{"id":') && value.id >= 1000000000) tap.replies[value.id] = value;
      else if (text.startsWith('{"event":')) tap.events.push(value);
    }
    return value;
  };
  Object.defineProperty(window, '__vexloTestTap', { value: tap });
}
"""

_POST = _TAP + """
const tap = window.__vexloTestTap;
const id = tap.nextId++;
const args = tap.parse.call(JSON, arguments[1]);
window.__VEXLO_IPC__.post(JSON.stringify({ id, cmd: arguments[0], args }));
return id;
"""


class NativeError(Exception):
    """A command's error text, as the page's call would be rejected with it."""


class PageBridge:
    def __init__(self, driver):
        self.driver = driver

    def install(self):
        """Starts keeping the shell's messages (events from now on)."""
        self.driver.execute_script(_TAP)

    def post(self, cmd, args=None):
        """Sends a command as the page would; answers the call's id."""
        # The arguments travel as text: the driver hands an object argument to
        # the page through JSON.parse, where the tap would take it for a message.
        return self.driver.execute_script(_POST, cmd, json.dumps(args or {}))

    def reply(self, call_id, timeout=10):
        """The shell's answer to a posted call: {"id", "ok", "value"|"error"}."""
        deadline = time.monotonic() + timeout
        while True:
            reply = self.driver.execute_script(
                "return window.__vexloTestTap.replies[arguments[0]] ?? null;", call_id)
            if reply is not None:
                return reply
            if time.monotonic() >= deadline:
                raise AssertionError(f"no answer to call {call_id} within {timeout} s")
            time.sleep(0.05)

    def call(self, cmd, args=None, timeout=10):
        return self.reply(self.post(cmd, args), timeout)

    def invoke(self, cmd, args=None, timeout=10):
        """The command's value; its error text raises NativeError."""
        reply = self.call(cmd, args, timeout)
        if not reply["ok"]:
            raise NativeError(reply["error"])
        return reply["value"]

    def listen(self, event):
        """Has the shell deliver `event` to this page from now on (a listener
        of the test's own, beside any of the page's)."""
        return self.invoke("plugin:event|listen", {"event": event})

    def events(self, name):
        """Payloads of `name` seen since the tap was installed, in order."""
        return self.driver.execute_script(
            "return (window.__vexloTestTap?.events ?? [])"
            ".filter((m) => m.event === arguments[0]).map((m) => m.payload);", name)
