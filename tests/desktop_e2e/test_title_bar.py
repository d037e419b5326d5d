"""The page's own title bar on the frameless main window, used with the
pointer: minimize, maximize and restore (the button's icon follows the
window, whatever maximized it), double click, dragging the window, no
context menu, and close, which ends the program."""
import time

from pages.pages import maximize_icon, screen_point, title_bar, title_bar_button
from harness.x11 import drag, mapped_top_level_windows, program_windows, wait_for, xdotool


def bare_bar_point(app):
    """A point on the title bar's own surface, between the name and the buttons."""
    bar = title_bar(app.driver)
    return screen_point(app.driver, app.main_window(), bar, x=bar.rect["width"] / 2)


def settled_window(app):
    """The main window once it has stopped moving."""
    last = app.main_window()
    while True:
        time.sleep(0.3)
        now = app.main_window()
        if now == last:
            return now
        last = now


def click(app, label):
    """A press of the pointer on a title bar button."""
    button = title_bar_button(app.driver, label)
    xdotool("mousemove", *screen_point(app.driver, app.main_window(), button), "click", 1)


def assert_maximized(app, want):
    def settled():
        window = app.main_window()
        return window if window.maximized is want else None

    window = wait_for(settled, 10, f"the window manager to report maximized={want}")
    icon = "restore" if want else "maximize"
    wait_for(lambda: maximize_icon(app.driver) == icon, 5, f"the {icon} icon")
    assert app.bridge.invoke("is_window_maximized") is want
    return window


def test_minimize_then_the_window_manager_brings_it_back(app):
    main = app.main_window()
    click(app, "Minimize")
    wait_for(lambda: main.minimized, 10, "the window to be minimized")
    xdotool("windowactivate", main.id)
    wait_for(lambda: not main.minimized, 10, "the window to come back")


def test_maximize_and_restore_by_button_and_by_double_click(app):
    assert_maximized(app, False)
    click(app, "Maximize")
    maximized = assert_maximized(app, True)
    assert (maximized.x, maximized.y) == (0, 0)
    click(app, "Restore")
    assert_maximized(app, False)

    for want in (True, False):
        xdotool("mousemove", *bare_bar_point(app), "click", "--repeat", "2", "--delay", "80", 1)
        assert_maximized(app, want)


def test_dragging_the_bar_moves_the_window(app):
    before = app.main_window()
    start = bare_bar_point(app)
    # Slow enough that the window manager has taken the move over well
    # before the release, also on a busy machine; the window stays on screen.
    drag(start, (start[0] + 120, start[1] + 90), steps=15, pause=0.1)
    wait_for(lambda: app.main_window() != before, 10, "the window to move")
    after = settled_window(app)
    moved = (after.x - before.x, after.y - before.y)
    # The window follows the pointer from the moment the shell starts the
    # move, which is at the pointer's first step or a little later.
    assert 0 < moved[0] <= 120 and moved[0] * 3 == moved[1] * 4, f"moved by {moved}"
    assert (after.width, after.height) == (before.width, before.height)
    assert not after.maximized


def test_a_right_click_opens_no_menu(app):
    main = app.main_window()
    point = (main.x + main.width // 2, main.y + main.height // 2)
    before = mapped_top_level_windows()
    xdotool("mousemove", *point, "click", 3)
    time.sleep(1)
    assert mapped_top_level_windows() == before

    # The same click opens the web view's menu once the page lets it through,
    # so the check above can see a menu.
    app.driver.execute_script(
        "window.addEventListener('contextmenu', (e) => e.stopImmediatePropagation(), true);")
    xdotool("mousemove", *point, "click", 3)
    wait_for(lambda: mapped_top_level_windows() - before, 5, "the web view's own menu")
    xdotool("key", "Escape")


def test_the_close_button_ends_the_program(app):
    click(app, "Close")
    assert app.program.wait_exit(15) == 0
    assert "main" not in program_windows()
