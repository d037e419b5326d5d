"""The screen's pixels, read with ImageMagick: what a person sees at the
moment of the capture. The display can lag behind the page: a frame the web
process has drawn reaches the X server only once the program's own process
has put it there, which on a busy machine takes seconds, so a check of the
screen captures again until the screen holds what it looks for."""
import os
import subprocess
import tempfile

from harness.x11 import wait_for

# The screen catches up with the page well within this on a busy machine
# with two processors: seen up to 9 s behind with two other busy processes
# per processor, 21 s with six.
CAPTURE_TIMEOUT = 30


def capture_screen(path, window_id="root"):
    """The whole screen, or the part one X window covers (`window_id`), as it
    is at this moment, into the PNG file `path`."""
    result = subprocess.run(["import", "-window", window_id, path], timeout=30,
                            capture_output=True, text=True)
    if result.returncode != 0 or not os.path.getsize(path):
        raise AssertionError(f"no capture of {window_id} into {path}: {result.stderr.strip()}")


def capture_until(path, mismatch, what, window_id="root", timeout=CAPTURE_TIMEOUT):
    """Captures the screen (or the window `window_id`) into `path` again and
    again until `mismatch(path)` finds nothing wrong with the capture (answers
    a false value). Fails after `timeout` seconds naming what the last
    capture showed (`mismatch`'s last answer); `path` keeps that capture."""
    last = []

    def caught_up():
        capture_screen(path, window_id)
        last[:] = [mismatch(path)]
        return not last[0]
    try:
        wait_for(caught_up, timeout, f"the screen to show {what}")
    except AssertionError as timed_out:
        raise AssertionError(f"{timed_out}; the last capture ({path}) showed: {last[0]}") from None
    return path


def box_pixels(path, x, y, width, height):
    """The RGB triples of a box (row by row) of the picture in `path`."""
    raw = subprocess.run(["convert", path, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                          "-depth", "8", "rgb:-"], check=True, timeout=30,
                         capture_output=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def capture_box(x, y, width, height):
    """The RGB triples of the box (row by row), captured from the root window."""
    with tempfile.TemporaryDirectory(prefix="vexlo-capture-") as folder:
        path = os.path.join(folder, "screen.png")
        capture_screen(path)
        return box_pixels(path, x, y, width, height)


def window_box(window, inset=0):
    """A window's box on the screen, `inset` pixels in from each edge."""
    return (window.x + inset, window.y + inset, window.width - 2 * inset,
            window.height - 2 * inset)
