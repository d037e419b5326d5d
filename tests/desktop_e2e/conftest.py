"""Fixtures of the WebDriver scenarios: a private display, and the real program
in a folder of its own, driven through WebKitWebDriver."""
import os
import signal
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.display import VirtualDisplay  # noqa: E402
from harness.program import App, DrivenProgram, ProgramFolder  # noqa: E402

# Stopped from outside (a time limit), the run still ends its programs, drivers
# and display.
signal.signal(signal.SIGTERM, signal.default_int_handler)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


@pytest.fixture(scope="session", autouse=True)
def display():
    with VirtualDisplay() as screen:
        previous = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = screen.name
        try:
            yield screen
        finally:
            if previous is None:
                os.environ.pop("DISPLAY", None)
            else:
                os.environ["DISPLAY"] = previous


@pytest.fixture(scope="session")
def bin_dir():
    folder = os.environ.get("VEXLO_BIN_DIR", os.path.join(ROOT, "build", "bin"))
    if not os.access(os.path.join(folder, "vexlo"), os.X_OK):
        pytest.fail(f"{folder}/vexlo is missing; run scripts/build first")
    return folder


@pytest.fixture(scope="session")
def artifacts():
    folder = os.environ.get("VEXLO_ARTIFACTS", os.path.join(ROOT, "artifacts"))
    os.makedirs(folder, exist_ok=True)
    return folder


@pytest.fixture
def folder(bin_dir):
    home = ProgramFolder(bin_dir)
    yield home
    home.cleanup()


@pytest.fixture
def program(folder, request):
    """The program, not started yet: the test calls start_session()."""
    run = DrivenProgram(folder)
    yield run
    failed = getattr(request.node, "failed_call", False)
    run.stop()
    if failed:
        print(run.log())


@pytest.fixture
def app(program):
    program.start_session()
    started = App(program)
    started.wait_until_shown()
    return started


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.when == "call" and report.failed:
        item.failed_call = True
