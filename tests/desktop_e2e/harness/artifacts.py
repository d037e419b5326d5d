"""Pictures the scenarios keep in artifacts/ for a person to look at."""
import os
import tempfile

from harness.page_on_screen import page_mismatch, page_picture
from harness.screen_pixels import capture_screen, capture_until


def page_screenshot(driver, folder, name):
    """The page as the web view renders it (no window frame, no native dialog)."""
    return page_picture(driver, os.path.join(folder, f"{name}.png"))


def screen_screenshot(folder, name, window_id="root", driver=None):
    """What the display shows: the whole screen, or one X window by its id,
    native dialogs and the window manager's doing included. With `driver`
    and the main window's id, taken once the window shows the page as the
    page draws it: the display can still hold an older frame of the page."""
    path = os.path.join(folder, f"{name}.png")
    if driver is None:
        capture_screen(path, window_id)
        return path
    with tempfile.TemporaryDirectory(prefix="vexlo-page-") as scratch:
        page = os.path.join(scratch, "page.png")
        return capture_until(path, lambda screen: page_mismatch(screen, page_picture(driver, page)),
                             "the page as it draws itself", window_id)
