"""What WebDriver cannot see: the program's windows as the window manager has
them, read and moved with xdotool and xprop on the current DISPLAY."""
import subprocess
import threading
import time
from dataclasses import dataclass


def run(*args, timeout=10):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout)


def xdotool(*args):
    result = run("xdotool", *map(str, args))
    if result.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
    return result.stdout


def wait_for(condition, timeout, what):
    """The first true value of `condition`, polled until `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


@dataclass(frozen=True)
class Window:
    id: str
    x: int
    y: int
    width: int
    height: int

    def state(self):
        return run("xprop", "-id", self.id, "_NET_WM_STATE").stdout

    @property
    def maximized(self):
        state = self.state()
        return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state

    @property
    def minimized(self):
        return "_NET_WM_STATE_HIDDEN" in self.state()


def geometry(window_id):
    shell = run("xdotool", "getwindowgeometry", "--shell", window_id).stdout
    values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
    if not {"X", "Y", "WIDTH", "HEIGHT"} <= values.keys():
        return None
    return Window(window_id, int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                  int(values["HEIGHT"]))


def shape_extents(window_id):
    """(width, height) of the window's own shape, or None when it has none (it
    is the whole window)."""
    for line in run("xwininfo", "-shape", "-id", window_id).stdout.splitlines():
        if "Window shape extents:" in line:
            size = line.split(":", 1)[1].strip().split("+", 1)[0]
            width, height = size.split("x")
            return int(width), int(height)
    return None


def whole_on_screen(window):
    """Mapped and not cut down by a shape: all of it shows, as a person sees it."""
    extents = shape_extents(window.id)
    return extents is None or extents >= (window.width, window.height)


def program_windows(only_visible=True, title="^Vexlo$"):
    """The program's windows by their role ("splash", "main"): {role: Window}.
    Visible ones are whole on screen: a window mapped while its page draws
    unseen does not count."""
    found = {}
    search = ["search", "--onlyvisible"] if only_visible else ["search"]
    for window_id in run("xdotool", *search, "--name", title).stdout.split():
        role = run("xprop", "-id", window_id, "WM_WINDOW_ROLE").stdout
        if '"' not in role:
            continue
        window = geometry(window_id)
        if window is not None and (not only_visible or whole_on_screen(window)):
            found[role.split('"')[1]] = window
    return found


def program_window(role, timeout=10):
    """A visible window of the program. One lookup is several X round trips and
    can miss a window the window manager is just restacking, so it looks again."""
    return wait_for(lambda: program_windows().get(role), timeout, f'the window "{role}"')


def mapped_top_level_windows():
    """Ids of every mapped child of the root window, menus and popups included."""
    tree = run("xwininfo", "-root", "-children").stdout
    ids = [line.split()[0] for line in tree.splitlines() if line.strip().startswith("0x")]
    mapped = set()
    for window_id in ids:
        if "Map State: IsViewable" in run("xwininfo", "-id", window_id).stdout:
            mapped.add(window_id)
    return mapped


def drag(start, end, steps=12, pause=0.05, button=1, press=True, release=True):
    """Presses at `start`, moves in steps to `end`, releases: a person's drag
    (or the first or last part of one)."""
    xdotool("mousemove", *start)
    time.sleep(pause)
    if press:
        xdotool("mousedown", button)
    for step in range(1, steps + 1):
        time.sleep(pause)
        x = start[0] + (end[0] - start[0]) * step // steps
        y = start[1] + (end[1] - start[1]) * step // steps
        xdotool("mousemove", x, y)
    time.sleep(pause)
    if release:
        xdotool("mouseup", button)


class WindowWatcher:
    """Notes, on the monotonic clock, when each of the program's windows is
    first seen on screen, from start() until stop()."""

    def __init__(self, interval=0.02):
        self.first_seen = {}
        self._interval = interval
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._watch, daemon=True)

    def start(self):
        self._thread.start()
        return self

    def stop(self):
        self._stop.set()
        self._thread.join(timeout=10)

    def _watch(self):
        while not self._stop.is_set():
            seen = time.monotonic()
            for role in program_windows():
                self.first_seen.setdefault(role, seen)
            self._stop.wait(self._interval)
