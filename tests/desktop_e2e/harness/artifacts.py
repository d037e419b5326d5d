"""Pictures the scenarios keep in artifacts/ for a person to look at."""
import os

from harness.x11 import run


def page_screenshot(driver, folder, name):
    """The page as the web view renders it (no window frame, no native dialog)."""
    path = os.path.join(folder, f"{name}.png")
    if not driver.save_screenshot(path):
        raise AssertionError(f"no screenshot of the page for {name}")
    return path


def painted(driver):
    """Returns once the page has painted the frames it had pending."""
    driver.execute_async_script(
        "const done = arguments[0];"
        "requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)));")


def screen_screenshot(folder, name, window_id="root", driver=None):
    """What the display shows: the whole screen, or one X window by its id,
    native dialogs and the window manager's doing included. With `driver`,
    the page gets to paint first."""
    if driver is not None:
        painted(driver)
    path = os.path.join(folder, f"{name}.png")
    result = run("import", "-window", window_id, path, timeout=30)
    if result.returncode != 0 or not os.path.getsize(path):
        raise AssertionError(f"no screenshot for {name}: {result.stderr}")
    return path
