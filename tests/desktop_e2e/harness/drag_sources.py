"""Runs drag_source.py, the test's own GTK drag source, beside the program."""
import os
import subprocess
import sys

from harness.x11 import geometry, run, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))


class DragSource:
    """A window at (x, y) that offers `paths` for dragging; its centre is the
    place to press on."""

    def __init__(self, paths, x=20, y=20):
        self._process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "drag_source.py"), str(x), str(y), *paths],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            line = self._process.stdout.readline().strip()
            if line != "ready":
                raise RuntimeError(f"the drag source did not start: {line} "
                                   f"{self._process.stderr.read()}")
            ids = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--pid",
                                       str(self._process.pid)).stdout.split(),
                           10, "the drag source's window")
            window = geometry(ids[0])
            self.centre = (window.x + window.width // 2, window.y + window.height // 2)
        except BaseException:
            self.close()
            raise

    def close(self):
        if self._process.poll() is None:
            self._process.terminate()
            self._process.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
