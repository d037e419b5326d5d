"""Start-up: the splash comes first; the main window is shown no earlier than
3 s after start and only once the page has rendered (it says it is ready
right after its first render); the library is the page shown, drawn from the
first moment the window is on screen. A second start beside a running
program ends at once."""
import subprocess
import threading

from harness.artifacts import screen_screenshot
from pages.first_frame import start_button_pixels, toolbar_drawn, top_of
from pages.pages import active_sections
from harness.program import App
from harness.screen_pixels import capture_box, window_box
from harness.x11 import WindowWatcher, program_windows, wait_for

MINIMUM_SPLASH_SECONDS = 3.0
SPLASH_BACKGROUND = (255, 255, 255)  # the splash page's body

# Notes, in the hidden main page, when it becomes visible and whether the web
# application had rendered by then.
_WATCH_VISIBILITY = """
const probe = { hiddenAtStart: document.visibilityState === 'hidden', renderedWhenShown: null };
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'visible' && probe.renderedWhenShown === null) {
    probe.renderedWhenShown = document.getElementById('root')?.childElementCount > 0;
  }
});
window.__vexloStartupProbe = probe;
return probe.hiddenAtStart;
"""


def test_splash_first_then_main_after_the_ready_page_and_the_minimum_time(program, artifacts):
    watcher = WindowWatcher().start()
    try:
        driver = program.start_session()
        assert driver.execute_script(_WATCH_VISIBILITY), \
            "the main page was already visible when the session began"
        app = App(program)
        app.wait_until_shown()
        wait_for(lambda: "splash" not in program_windows(), 10, "the splash to close")
    finally:
        watcher.stop()

    seen = {role: at - program.started for role, at in watcher.first_seen.items()}
    assert "splash" in seen, "the splash window was never seen"
    assert seen["splash"] < seen["main"], f"the splash did not come first: {seen}"
    assert seen["main"] >= MINIMUM_SPLASH_SECONDS, f'"main" shown after {seen["main"]:.2f} s'
    assert driver.execute_script("return window.__vexloStartupProbe.renderedWhenShown") is True

    main = app.main_window()
    assert (main.width, main.height) == (1200, 800)
    assert driver.execute_script("return location.pathname") == "/"
    assert active_sections(driver) == ["library"]
    screen_screenshot(artifacts, "desktop-main-window", main.id, driver)


def test_a_second_start_ends_at_once_and_silently(app):
    second = subprocess.run([app.program.folder.executable], capture_output=True, text=True,
                            timeout=20, env=app.program.folder.env)
    assert (second.returncode, second.stdout, second.stderr) == (1, "", "")
    assert app.program.running()


def _first_capture_of(program, role, capture, timeout=30):
    """capture(window) of the window `role` the moment the whole window is
    first on screen, as the program starts."""
    captured = {}

    def watch():
        window = wait_for(lambda: program_windows().get(role), timeout, f'the window "{role}"')
        captured[role] = capture(window)

    watcher = threading.Thread(target=watch, daemon=True)
    watcher.start()
    program.start_session()
    watcher.join(timeout=timeout + 10)
    assert role in captured, f'the window "{role}" never came on screen'
    return captured[role]


def test_the_splash_shows_its_page_colour_before_its_page_draws(program):
    pixels = _first_capture_of(program, "splash", lambda window: capture_box(*window_box(window)))
    colours = set(pixels)
    # Either the page has drawn already (its gradient and logo: many colours),
    # or the window shows the page's white; never a plain box of another colour.
    assert len(colours) > 1 or colours == {SPLASH_BACKGROUND}, \
        f"the splash was a plain {colours} box when it appeared"


def test_the_main_window_comes_on_screen_with_the_library_drawn(program):
    top = _first_capture_of(program, "main", top_of)
    assert toolbar_drawn(top), \
        f"the main window came on screen without its toolbar: {len(set(top))} colours, " \
        f"{start_button_pixels(top)} pixels of the start button"
