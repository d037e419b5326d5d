"""The page's permissions in the real program: the main window's page may use
the program's own commands and the granted service commands; a service
command that is not granted, every service command of the splash window,
and a name that no command has are refused with their exact texts."""
import json

import pytest

from harness.page_bridge import NativeError

# Sends calls from the splash page and answers their replies in order. The
# splash page has no receiver of its own on its channel, so the script may
# take it.
_CALLS_FROM_SPLASH = """
const [calls, done] = [JSON.parse(arguments[0]), arguments[1]];
const replies = [];
window.__VEXLO_IPC__.subscribe((text) => {
  replies.push(JSON.parse(text));
  if (replies.length === calls.length) done(replies.sort((a, b) => a.id - b.id));
});
calls.forEach(([cmd, args], index) =>
  window.__VEXLO_IPC__.post(JSON.stringify({ id: index + 1, cmd, args })));
"""


@pytest.mark.parametrize("cmd, args, error", [
    ("plugin:window|set_size", {"width": 10, "height": 10},
     "Command plugin:window|set_size not allowed by ACL"),
    ("plugin:dialog|open", {}, "Command plugin:dialog|open not allowed by ACL"),
    ("no_such_command", {}, "Command no_such_command not found"),
])
def test_a_refused_call_fails_with_its_exact_text(app, cmd, args, error):
    with pytest.raises(NativeError) as refused:
        app.bridge.invoke(cmd, args)
    assert str(refused.value) == error


def test_own_and_granted_commands_pass_from_the_main_window(app):
    bridge = app.bridge
    assert bridge.invoke("get_platform_info") == "windows"
    assert bridge.invoke("is_window_maximized") is False
    assert bridge.invoke("check_dir_exists", {"path": app.program.folder.app_dir}) is True
    # An event that the page emits reaches every page that listens to it.
    bridge.install()
    bridge.listen("e2e-ping")
    assert bridge.invoke("plugin:event|emit", {"event": "e2e-ping", "payload": {"n": 1}}) is None
    assert bridge.events("e2e-ping") == [{"n": 1}]


def test_the_splash_window_is_granted_no_service_command_but_reaches_its_own(program):
    """The splash is on screen for the first 3 s only: the session looks at it
    while it is there."""
    driver = program.start_session()
    main = driver.current_window_handle
    splash = [handle for handle in driver.window_handles if handle != main]
    assert splash, "the splash window was gone before the session could see it"
    driver.switch_to.window(splash[0])
    assert driver.current_url.endswith("/splashscreen.html")

    calls = [["plugin:event|emit", {"event": "frontend-ready"}],
             ["plugin:event|listen", {"event": "batch-progress"}],
             ["get_platform_info", {}]]
    assert driver.execute_async_script(_CALLS_FROM_SPLASH, json.dumps(calls)) == [
        {"id": 1, "ok": False, "error": "Command plugin:event|emit not allowed by ACL"},
        {"id": 2, "ok": False, "error": "Command plugin:event|listen not allowed by ACL"},
        {"id": 3, "ok": True, "value": "windows"},
    ]
