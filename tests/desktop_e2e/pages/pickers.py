"""The native file and folder pickers, answered as a person would: the path
typed into the picker's location field and confirmed with Return."""
import time

from harness.x11 import run, wait_for, xdotool


def visible_windows_of(pid):
    return run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).stdout.split()


def picker_window(pid, timeout=15):
    """The id of the program's picker window once it is on screen."""
    def find():
        for window_id in visible_windows_of(pid):
            role = run("xprop", "-id", window_id, "WM_WINDOW_ROLE").stdout
            kind = run("xprop", "-id", window_id, "_NET_WM_WINDOW_TYPE").stdout
            if "_NET_WM_WINDOW_TYPE_DIALOG" in kind and '"main"' not in role \
                    and '"splash"' not in role:
                return window_id
        return None
    return wait_for(find, timeout, "the picker to open")


def type_path_into_picker(pid, path, timeout=15):
    """Types `path` (a file, or a folder for the folder picker) into the open
    picker and confirms it; answers once the picker has closed."""
    window_id = picker_window(pid, timeout)
    xdotool("windowactivate", "--sync", window_id)
    xdotool("key", "--clearmodifiers", "ctrl+l")
    time.sleep(0.3)
    xdotool("type", "--delay", "15", path)
    time.sleep(0.3)
    xdotool("key", "Return")
    wait_for(lambda: window_id not in visible_windows_of(pid), timeout, "the picker to close")
