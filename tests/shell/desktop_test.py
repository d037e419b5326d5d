#!/usr/bin/env python3
"""The real program on a display with a window manager (run by scripts/test-desktop).

Checks: the splash window appears first and "main" no earlier than 3 s; a second
start exits 1 while the first runs; the title bar drags and, on a double click, maximizes
the window; the page's close button ends the program with code 0; toggle_maximize and is_window_maximized agree with the window manager;
close_window ends the program with code 0. Keeps a screenshot of the main window.
"""
import argparse
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

RESIZE_BORDER = 4  # the shell's own resize border around the page


def run(*args, timeout=10):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout)


def visible_windows():
    """Visible windows named "Vexlo", by their role: {role: (id, x, y, w, h)}."""
    found = {}
    ids = run("xdotool", "search", "--onlyvisible", "--name", "^Vexlo$").stdout.split()
    for wid in ids:
        role = run("xprop", "-id", wid, "WM_WINDOW_ROLE").stdout
        if '"' not in role:
            continue
        role = role.split('"')[1]
        shell = run("xdotool", "getwindowgeometry", "--shell", wid).stdout
        geometry = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        found[role] = (wid, int(geometry["X"]), int(geometry["Y"]),
                       int(geometry["WIDTH"]), int(geometry["HEIGHT"]))
    return found


def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out after {timeout} s waiting for {what}")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main_window(timeout=5):
    """The main window's (id, x, y, w, h). A lookup is several X round trips and
    can miss a window that the window manager is just restacking, so it looks
    again until the window answers."""
    return wait_for(lambda: visible_windows().get("main"), timeout, 'the window "main"')


def wm_maximized(wid):
    state = run("xprop", "-id", wid, "_NET_WM_STATE").stdout
    return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state


def program_in_own_folder(bin_dir, folder, name="vexlo"):
    """A copy of the program in `folder`: the database and thumbnails that the
    library page makes at start land beside the copy, not in the build."""
    program = os.path.join(folder, name)
    shutil.copy2(os.path.join(bin_dir, name), program)
    os.symlink(os.path.join(bin_dir, "ImageMagick-7"), os.path.join(folder, "ImageMagick-7"))
    return program


class Session:
    """One running program with its own runtime and data folders."""

    def __init__(self, program, stdin=None):
        # The web engine's helpers may still write caches while the folder goes.
        self.folder = tempfile.TemporaryDirectory(prefix="vexlo-desktop-",
                                                  ignore_cleanup_errors=True)
        env = dict(os.environ)
        for name in ("XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"):
            path = os.path.join(self.folder.name, name.lower())
            os.makedirs(path, mode=0o700)
            env[name] = path
        self.env = env
        self.started = time.monotonic()
        self.process = subprocess.Popen([program], stdin=stdin, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, env=env)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))

    def call(self, name, args="{}", timeout=10):
        self.process.stdin.write(f"{name} {args}\n")
        self.process.stdin.flush()
        line = self.lines.get(timeout=timeout)
        check(line.startswith("reply "), f"unexpected probe output: {line}")
        return json.loads(line[len("reply "):])

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s")

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=10)
        self.folder.cleanup()


def test_program_starts_hands_over_and_closes(bin_dir, artifacts):
    app = tempfile.TemporaryDirectory(prefix="vexlo-app-")
    program = program_in_own_folder(bin_dir, app.name)
    session = Session(program)
    try:
        first_seen = {}

        def main_seen():
            for role in visible_windows():
                first_seen.setdefault(role, time.monotonic() - session.started)
            check(session.process.poll() is None,
                  f"the program ended early with {session.process.returncode}")
            return "main" in first_seen

        wait_for(main_seen, 40, 'the window "main"')
        check("splash" in first_seen, "the splash window was never seen")
        check(first_seen["splash"] < first_seen["main"], f"splash not first: {first_seen}")
        check(first_seen["main"] >= 3.0, f'"main" visible after {first_seen["main"]:.2f} s')

        main = main_window()
        _, x, y, width, height = main
        check((width, height) == (1200, 800), f"main window is {width}x{height}")
        wait_for(lambda: "splash" not in visible_windows(), 5, "the splash window to close")

        second = subprocess.run([program], capture_output=True,
                                text=True, timeout=20, env=session.env)
        check(second.returncode == 1, f"second start exited {second.returncode}")
        check(second.stdout == "" and second.stderr == "", "second start was not silent")
        check(session.process.poll() is None, "the first instance ended")

        time.sleep(1.5)  # let the interface finish painting
        os.makedirs(artifacts, exist_ok=True)
        shot = os.path.join(artifacts, "desktop-main-window.png")
        run("import", "-window", main[0], shot, timeout=30)
        check(os.path.getsize(shot) > 0, "no screenshot")

        # Pressing on the page's title bar and moving drags the window.
        wid = main[0]
        run("xdotool", "mousemove", str(x + 400), str(y + RESIZE_BORDER + 20), "mousedown", "1")
        for step in range(1, 6):
            time.sleep(0.1)
            run("xdotool", "mousemove", str(x + 400 + 20 * step), str(y + RESIZE_BORDER + 20 + 15 * step))
        run("xdotool", "mouseup", "1")
        wait_for(lambda: main_window()[1:3] != (x, y), 10, "the window to move")
        _, x, y, width, height = main_window()

        # A double click on the bar maximizes and restores.
        for want in (True, False):
            run("xdotool", "mousemove", str(x + 400), str(y + 24),
                "click", "--repeat", "2", "--delay", "80", "1")
            wait_for(lambda: wm_maximized(wid) is want, 10, f"maximized to become {want}")
            time.sleep(1.5)  # the page redraws its bar for the new size
            _, x, y, width, height = main_window()

        # The page's own close button, at the right end of its 40-px title bar.
        run("xdotool", "mousemove", str(x + width - RESIZE_BORDER - 32),
            str(y + RESIZE_BORDER + 20), "click", "1")
        check(session.wait_exit(15) == 0, f"exit code {session.process.returncode}")
    finally:
        session.end()
        app.cleanup()


def test_window_commands_through_the_page_bridge(bin_dir, artifacts):
    app = tempfile.TemporaryDirectory(prefix="vexlo-app-")
    probe = program_in_own_folder(bin_dir, app.name, "vexlo-desktop-probe")
    session = Session(probe, stdin=subprocess.PIPE)
    try:
        wait_for(lambda: "main" in visible_windows(), 40, 'the window "main"')
        wid = main_window()[0]
        check(session.call("is_window_maximized") == {"id": 1, "ok": True, "value": False},
              "main starts maximized")
        for want in (True, False):
            reply = session.call("toggle_maximize")
            check(reply["ok"] and reply["value"] is None, f"toggle_maximize: {reply}")
            check(session.call("is_window_maximized")["value"] is want,
                  f"is_window_maximized does not report {want} after the toggle")
            wait_for(lambda: wm_maximized(wid) is want, 10, f"the window manager to agree ({want})")
            check(session.call("is_window_maximized")["value"] is want,
                  f"is_window_maximized changed to {not want} once settled")

        reply = session.call("plugin:window|set_size", '{"width":10,"height":10}')
        check(reply["error"] == "Command plugin:window|set_size not allowed by ACL", str(reply))

        reply = session.call("close_window")
        check(reply["ok"] and reply["value"] is None, f"close_window: {reply}")
        check(session.wait_exit(15) == 0, f"exit code {session.process.returncode}")
    finally:
        session.end()
        app.cleanup()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--artifacts", required=True)
    options = parser.parse_args()
    failed = 0
    for test in (test_program_starts_hands_over_and_closes,
                 test_window_commands_through_the_page_bridge):
        began = time.monotonic()
        try:
            test(options.bin, options.artifacts)
            print(f"[  OK  ] {test.__name__} ({time.monotonic() - began:.1f} s)")
        except Exception:
            failed += 1
            print(f"[FAILED] {test.__name__}")
            traceback.print_exc()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
