"""A private X display with a window manager: Xvfb, which picks a free display
number itself, and openbox. Shared by the WebDriver scenarios and the start-up
benchmark, so neither ever touches the user's own desktop."""
import os
import subprocess
import tempfile
import time

SCREEN = "1600x1000x24"


class VirtualDisplay:
    def __init__(self):
        self._folder = tempfile.TemporaryDirectory(prefix="vexlo-display-")
        self._processes = []
        self.name = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def _start(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self._folder.name, "xvfb.log"), "wb")
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=log, stderr=log)
        self._processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()  # written once the server accepts clients
        if not number:
            raise RuntimeError(f"Xvfb did not start: {self.log('xvfb.log')}")
        self.name = f":{number}"

        env = dict(os.environ, DISPLAY=self.name)
        log = open(os.path.join(self._folder.name, "openbox.log"), "wb")
        openbox = subprocess.Popen(["openbox"], env=env, stdout=log, stderr=log)
        self._processes.append(openbox)
        # openbox has been seen to give up at once ("Failed to open the display")
        # right after Xvfb named its display; a fresh start then succeeds.
        starts = 1
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if openbox.poll() is not None and starts < 3:
                time.sleep(0.2)
                openbox = subprocess.Popen(["openbox"], env=env, stdout=log, stderr=log)
                self._processes.append(openbox)
                starts += 1
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                   capture_output=True, text=True)
            if "window id" in check.stdout:
                return
            time.sleep(0.1)
        raise RuntimeError(f"openbox did not start: {self.log('openbox.log')}")

    def log(self, name):
        with open(os.path.join(self._folder.name, name), errors="replace") as text:
            return text.read()

    def stop(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._processes.clear()
        self._folder.cleanup()
