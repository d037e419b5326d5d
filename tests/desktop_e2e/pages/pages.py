"""The web application's frame as the scenarios read and use it."""
from selenium.webdriver.common.by import By

from harness.page_on_screen import centred
from harness.x11 import wait_for

ORIGIN = "vexlo://localhost"

# Sidebar entries by their English tooltips.
SIDEBAR = {"library": "Image Library", "settings": "Settings", "logs": "Processing Logs"}


def rendered(driver):
    return driver.execute_script("return document.getElementById('root')?.childElementCount > 0")


def active_sections(driver):
    """The sidebar entries marked as the current page."""
    titles = driver.execute_script(
        "return [...document.querySelectorAll('nav button[aria-current=page]')]"
        ".map((b) => b.getAttribute('aria-label'));")
    return [section for section, title in SIDEBAR.items() if title in titles]


def address(driver):
    return driver.execute_script("return location.pathname + location.search")


def open_address(driver, path, timeout=15):
    """Loads `path` of the app's origin in the main view, as a typed address would."""
    driver.get(ORIGIN + path)
    wait_for(lambda: rendered(driver), timeout, f"the web application at {path}")


def sidebar_entry(driver, section):
    return driver.find_element(By.CSS_SELECTOR, f'nav button[aria-label="{SIDEBAR[section]}"]')


def title_bar_button(driver, label):
    """A window button of the title bar by its label: Minimize, Maximize,
    Restore or Close."""
    return driver.find_element(
        By.CSS_SELECTOR, f'[data-testid="title-bar"] button[aria-label="{label}"]')


def screen_point(driver, window, element, x=None, y=None):
    """Where on the screen a point of `element` is (its centre by default;
    `x`, `y` from its top left corner), for xdotool. `window` is the main
    window's Window; the page sits centred in it, inside its resize border."""
    origin_x, origin_y = page_origin(driver, window)
    rect = element.rect
    left = origin_x + rect["x"]
    top = origin_y + rect["y"]
    return (int(left + (rect["width"] / 2 if x is None else x)),
            int(top + (rect["height"] / 2 if y is None else y)))


def page_origin(driver, window):
    """Where on the screen the page's top left corner is: the page sits
    centred in the main window, inside its resize border."""
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    x, y = centred((window.width, window.height), inner)
    return (window.x + x, window.y + y)


def title_bar(driver):
    return driver.find_element(By.CSS_SELECTOR, '[data-testid="title-bar"]')


def maximize_icon(driver):
    """Which icon the maximize button shows: "maximize" or "restore"."""
    return driver.execute_script(
        "return document.querySelector('[data-testid=title-bar] [data-icon]')"
        "?.getAttribute('data-icon');")
