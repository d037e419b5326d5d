"""The library page as the scenarios read and use it: its rows, header,
buttons, dialogs, and a trail of what the page showed between two looks
(notifications last 2.5 s; a run's progress changes faster than a poll)."""
from selenium.webdriver.common.by import By

from harness.x11 import wait_for

_ROWS = """
return [...document.querySelectorAll('[data-testid=image-row]')].map((row) => {
  const img = row.querySelector('img');
  return {
    path: row.dataset.path,
    text: row.innerText,
    thumbnail: !!img && img.complete && img.naturalWidth > 0
      && img.src.startsWith('data:image/jpeg;base64,'),
  };
});
"""

# Notes every new text of each element that matches the selector, from now on
# (until the page loads again), in the order the page showed them.
_START_TRAIL = """
const [name, selector] = arguments;
const trails = window.__vexloTrails ?? (window.__vexloTrails = {});
if (!trails[name]) {
  const seen = [];
  const last = new WeakMap();
  const note = () => {
    for (const element of document.querySelectorAll(selector)) {
      const text = element.innerText.trim();
      if (last.get(element) !== text) {
        last.set(element, text);
        seen.push(text);
      }
    }
  };
  note();
  new MutationObserver(note).observe(document.body,
    { childList: true, subtree: true, characterData: true, attributes: true });
  trails[name] = seen;
}
"""

TOASTS = "[role=status]"
PROGRESS_COUNT = "[data-testid=progress-count]"
PROGRESS_FILE = "[data-testid=progress-current-file]"


def rows(driver):
    """The shown rows: {path, text, thumbnail (drawn from the page's data)}."""
    return driver.execute_script(_ROWS)


def row_paths(driver):
    return [row["path"] for row in rows(driver)]


def total_text(driver):
    return driver.find_element(By.CSS_SELECTOR, "[data-testid=total-images]").text


def list_text(driver):
    return driver.execute_script(
        "return document.querySelector('[data-testid=image-list]').innerText.trim();")


def tool_button(driver, title):
    """A toolbar button by its tooltip: Select Folder, Select Files, Mobile
    Upload, Clear List."""
    return driver.find_element(By.CSS_SELECTOR, f'button[aria-label="{title}"]')


def button(driver, text, within="//body"):
    """The one shown button reading `text` under the XPath `within`."""
    return driver.find_element(By.XPATH, f"{within}//button[normalize-space()='{text}']")


def pager_button(driver, text):
    """Previous or Next under the list; None while the pager is hidden."""
    found = driver.find_elements(
        By.XPATH, f"//div[@data-testid='image-list']//button[normalize-space()='{text}']")
    return found[0] if found else None


def dialog_texts(driver):
    """The texts of the open dialogs, a line per block (blank lines dropped)."""
    return driver.execute_script(
        "return [...document.querySelectorAll('[role=dialog]')].map((dialog) => dialog.innerText"
        ".split('\\n').map((line) => line.trim()).filter(Boolean).join('\\n'));")


def start_trail(driver, selector):
    driver.execute_script(_START_TRAIL, selector, selector)


def trail(driver, selector):
    return driver.execute_script("return window.__vexloTrails?.[arguments[0]] ?? [];", selector)


def wait_for_trail(driver, selector, text, timeout=15):
    """Waits until the page has shown `text` in an element matching `selector`
    since start_trail."""
    return wait_for(lambda: text in trail(driver, selector), timeout,
                    f"{text!r} to be shown (seen: {trail(driver, selector)})")


def wait_for_page(driver, paths, timeout=20):
    """Waits until the list shows exactly `paths` (in any order), each row
    with its thumbnail drawn; answers the rows."""
    def shown():
        current = rows(driver)
        done = sorted(row["path"] for row in current) == sorted(paths) and all(
            row["thumbnail"] for row in current)
        return current if done else None
    return wait_for(shown, timeout, f"the list to show {len(paths)} rows with thumbnails")


def wait_for_dialog(driver, condition, timeout=15, what="the dialog"):
    """Waits until the open dialogs' texts meet `condition`; answers them.
    On a timeout the message holds what they showed last."""
    last = []

    def met():
        last[:] = dialog_texts(driver)
        return last if condition(last) else None
    try:
        return wait_for(met, timeout, what)
    except AssertionError as timed_out:
        raise AssertionError(f"{timed_out}; the dialogs showed {last}") from None
