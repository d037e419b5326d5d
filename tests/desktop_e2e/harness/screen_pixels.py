"""The screen's pixels in one box, read with ImageMagick: what a person sees
there at the moment of the capture."""
import os
import subprocess
import tempfile


def capture_screen(path):
    """The whole screen, as it is at this moment, into the PNG file `path`."""
    subprocess.run(["import", "-window", "root", path], check=True, timeout=30,
                   capture_output=True)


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
