"""The real program, started by WebKitWebDriver in a folder of its own.

The program keeps its data (database, thumbs, uploads) beside its executable,
so each run gets a fresh folder holding the executable (hard-linked, or copied
across file systems) and the image library's configuration; the web view's
storage and the single-instance lock go to private XDG folders. Nothing of the
user's own data or of the build folder is touched."""
import json
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile

from selenium.webdriver.remote.webdriver import WebDriver
from selenium.webdriver.webkitgtk.options import Options
from selenium.webdriver.webkitgtk.service import Service

from harness.page_bridge import PageBridge
from pages.pages import rendered
from harness.x11 import program_window, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
DRIVER = shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver"
# The name and version the program gives its sessions; the driver matches them.
BROWSER_NAME = "Vexlo"
BROWSER_VERSION = "1.0.0"
SESSION_START_TIMEOUT = 30


def _place(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


class ProgramFolder:
    """A temporary home for one run of the program."""

    def __init__(self, bin_dir):
        self.bin_dir = bin_dir
        # The web engine's helpers may still write caches while the folder goes.
        self._temp = tempfile.TemporaryDirectory(prefix="vexlo-e2e-", ignore_cleanup_errors=True)
        self.root = self._temp.name
        self.app_dir = os.path.join(self.root, "app")
        self.record = os.path.join(self.root, "record")
        os.makedirs(self.app_dir)
        os.makedirs(self.record)
        self.executable = os.path.join(self.app_dir, "vexlo")
        _place(os.path.join(bin_dir, "vexlo"), self.executable)
        library = os.path.join(bin_dir, "ImageMagick-7")
        if os.path.isdir(library):
            shutil.copytree(library, os.path.join(self.app_dir, "ImageMagick-7"))
        self.env = dict(os.environ)
        for name in ("XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"):
            path = os.path.join(self.root, name.lower())
            os.makedirs(path, mode=0o700)
            self.env[name] = path
        # The pickers keep their settings in a private key file (there is no
        # session bus for dconf), starting from GTK's defaults as a new user's.
        self.env["GSETTINGS_BACKEND"] = "keyfile"

    @property
    def database(self):
        return os.path.join(self.app_dir, "vexlo.db")

    def command(self, name, args):
        """A command run by vexlo-cmd straight on this folder (its database,
        thumbs and uploads), beside the running program; answers its value."""
        result = subprocess.run([os.path.join(self.bin_dir, "vexlo-cmd"), "--dir", self.app_dir,
                                 name, json.dumps(args)], capture_output=True, text=True,
                                timeout=30)
        if result.returncode != 0:
            raise AssertionError(f"vexlo-cmd {name}: {result.stderr.strip()}")
        return json.loads(result.stdout)

    def cleanup(self):
        self._temp.cleanup()


class DrivenProgram:
    """One program started through a WebDriver session."""

    def __init__(self, folder, args=("--automation",)):
        self.folder = folder
        self.args = list(args)
        self.driver = None
        self._service = None

    # What the launcher noted about the program.
    def _read(self, name):
        try:
            with open(os.path.join(self.folder.record, name)) as text:
                return text.read()
        except FileNotFoundError:
            return None

    @property
    def started(self):
        text = self._read("started")
        return float(text) if text else None

    @property
    def pid(self):
        text = self._read("pid")
        return int(text) if text else None

    @property
    def exit_code(self):
        text = self._read("exit")
        return int(text) if text else None

    def running(self):
        pid = self.pid
        if pid is None or self.exit_code is not None:
            return False
        try:
            return os.path.samefile(f"/proc/{pid}/exe", self.folder.executable)
        except OSError:
            return False

    def log(self):
        return (self._read("program.log") or "") + (self._read("driver.log") or "")

    def _launch_script(self):
        """The session's browser binary: the launcher with this run's paths."""
        path = os.path.join(self.folder.root, "launch")
        with open(path, "w") as script:
            script.write("#!/bin/sh\nexec " + " ".join(map(shlex.quote, [
                sys.executable, os.path.join(HERE, "launcher.py"), self.folder.executable,
                self.folder.record])) + ' "$@"\n')
        os.chmod(path, 0o755)
        return path

    def start_session(self):
        """Starts WebKitWebDriver, which starts the program; answers the session."""
        options = Options()
        options.binary_location = self._launch_script()
        for arg in self.args:
            options.add_argument(arg)
        options.set_capability("browserName", BROWSER_NAME)
        # The driver and, through it, the program get this run's environment.
        self._service = Service(DRIVER, log_path=os.path.join(self.folder.record, "driver.log"),
                                env=self.folder.env)
        self._service.start()
        try:
            self.driver = WebDriver(command_executor=self._service.service_url, options=options)
        except BaseException:
            self._service.stop()
            self._service = None
            raise
        return self.driver

    def wait_exit(self, timeout):
        """The program's exit code once it has ended by itself."""
        return wait_for(lambda: self.exit_code is not None and (self.exit_code,), timeout,
                        "the program to end")[0]

    def end_session(self):
        """Ends the session (the driver closes the view) and stops the driver."""
        driver, self.driver = self.driver, None
        service, self._service = self._service, None
        try:
            if driver is not None:
                driver.quit()
        except Exception:
            pass  # the program may be gone already; the driver still has to go
        finally:
            if service is not None:
                service.stop()

    def stop(self):
        """Whatever is left of this run goes: the session, the driver, the program."""
        self.end_session()
        if self.running():
            os.kill(self.pid, signal.SIGKILL)
            wait_for(lambda: not self.running(), 10, "the program to be killed")


class App:
    """A started program whose main window has taken over from the splash."""

    def __init__(self, program):
        self.program = program
        self.driver = program.driver
        self.bridge = PageBridge(self.driver)

    def main_window(self, timeout=10):
        return program_window("main", timeout)

    def wait_until_shown(self, timeout=30):
        self.main_window(timeout)
        wait_for(lambda: self.driver.execute_script("return document.visibilityState")
                 == "visible", timeout, "the main page to be visible")
        wait_for(lambda: rendered(self.driver), timeout, "the web application to render")
