"""A row clicked the moment its page is drawn keeps its preview: the page
is turned with the real pointer, and the row of the new page is clicked
from within the very task that draws it (sooner than any person could),
over and over, in both directions. Each time the preview's information box
names the clicked photo."""
from selenium.webdriver.common.action_chains import ActionChains

from harness.photos import make_photos
from harness.program import App
from harness.stored_records import store_library_entries
from harness.x11 import wait_for
from pages.library_page import pager_button

# Clicks the row naming arguments[0] as soon as the list draws it, from the
# mutation observer's callback: right after the drawing, in the same task.
_CLICK_WHEN_DRAWN = """
const [name] = arguments;
const list = document.querySelector('[data-testid=image-list]');
const named = () => [...list.querySelectorAll('[data-testid=image-row]')].find(
  (row) => row.querySelector('[data-testid=file-name]')?.textContent === name);
window.__vexloClicked = null;
const observer = new MutationObserver(() => {
  const row = named();
  if (!row) return;
  observer.disconnect();
  row.click();
  window.__vexloClicked = name;
});
observer.observe(list, {childList: true, subtree: true});
"""

_PREVIEW_NAME = """
const info = document.querySelector('[data-testid=preview-info]');
return info ? info.innerText : null;
"""


def preview_names(driver, name):
    return (driver.execute_script(_PREVIEW_NAME) or "").find(name) >= 0


def test_a_row_clicked_as_its_page_is_drawn_keeps_its_preview(program, tmp_path):
    # 25 photos: page 1 holds the newest 20, page 2 the other five.
    photos = make_photos(tmp_path / "photos", 25, size=(640, 480))
    store_library_entries(program.folder, tmp_path / "photos")
    program.start_session()
    app = App(program)
    app.wait_until_shown()
    driver = app.driver
    wait_for(lambda: pager_button(driver, "Next"), 20, "the list's pager")
    names = sorted(photo.name for photo in photos)

    # Which photo opens each page depends on the store's order: read it.
    def first_row():
        return driver.execute_script(
            "return document.querySelector('[data-testid=image-row] [data-testid=file-name]')"
            "?.textContent ?? null;")

    page_one_first = wait_for(first_row, 20, "the first row")
    for round_number in range(4):
        for button, wanted in (("Next", None), ("Previous", page_one_first)):
            if wanted is None:
                # Any photo that page 1 does not show.
                shown = set(driver.execute_script(
                    "return [...document.querySelectorAll('[data-testid=file-name]')]"
                    ".map((name) => name.textContent);"))
                wanted = next(name for name in names if name not in shown)
            driver.execute_script(_CLICK_WHEN_DRAWN, wanted)
            pager = pager_button(driver, button)
            driver.execute_script("arguments[0].scrollIntoView({block: 'nearest'})", pager)
            ActionChains(driver).move_to_element(pager).click().perform()
            wait_for(lambda: driver.execute_script("return window.__vexloClicked;") == wanted,
                     20, f"{wanted} drawn and clicked after {button}")
            wait_for(lambda: preview_names(driver, wanted), 30,
                     f"the preview of {wanted} (round {round_number + 1}, {button})")
