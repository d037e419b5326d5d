"""Pictures of every page in each interface language, for a person to look
at (artifacts/desktop-<page>-<language>.png): the library with photos and
one of them previewed, the settings page with the newest preset open, and
the logs page with a stored run opened. Before each picture the page is
checked to speak that language; every page's texts must fit their boxes
(no label wrapped or sticking out, no word broken, nothing cut with room to
spare). The side bar as a person clicks through it with the real pointer,
in each language (artifacts/desktop-sidebar-<language>.png): every label
shows as the page draws it, with nothing lying over it."""
import os
import time

import pytest
from selenium.webdriver.common.by import By

from harness.artifacts import screen_screenshot
from harness.x11 import run, xdotool
from pages.languages import CODES, choose_language, sidebar_entry, text
from pages.library_page import wait_for_page
from pages.logs_page import item_names, log_rows, open_log
from pages.page_texts import PAGE_KEYS, wait_for_language
from pages.pages import screen_point
from pages.sidebar_labels import label_problems
from harness.photos import make_photos
from harness.program import App
from harness.stored_records import store_library_entries, store_log
from pages.text_fit import text_fit_problems
from harness.x11 import wait_for

PHOTOS, SIZE = 8, (1200, 900)


def show_library(driver, code, photos):
    sidebar_entry(driver, code, "layout.imageLibrary").click()
    wait_for_page(driver, photos, timeout=30)
    driver.find_element(By.CSS_SELECTOR, '[data-testid="image-row"]').click()
    wait_for(lambda: driver.execute_script(
        "const p = document.querySelector('[data-testid=preview-picture]');"
        "return p !== null && p.complete && getComputedStyle(p).opacity === '1';"), 30,
        "the preview to have faded in")
    total = text(code, "libraryPage.totalImages").replace("{{count}}", str(PHOTOS))
    wait_for_language(driver, code, PAGE_KEYS["frame"] + ["libraryPage.title", "common.processed"],
                      [total])


def show_settings(driver, code, _photos):
    sidebar_entry(driver, code, "common.settings").click()
    wait_for_language(driver, code, PAGE_KEYS["frame"] + PAGE_KEYS["settings"],
                      [f'{text(code, "settingsPage.edit")}: Default'])


def show_logs(driver, code, photos):
    sidebar_entry(driver, code, "layout.processingLogs").click()
    wait_for(lambda: log_rows(driver), 10, "the stored log")
    open_log(driver, 0)
    assert len(item_names(driver)) == len(photos)
    wait_for_language(driver, code, PAGE_KEYS["frame"] + PAGE_KEYS["logs"])


PAGES = {"library": show_library, "settings": show_settings, "logs": show_logs}


# Nine pages shown and measured one after another.
@pytest.mark.timeout(300)
def test_every_page_in_every_language(program, tmp_path, artifacts):
    photos = [os.fspath(path) for path in make_photos(tmp_path / "photos", PHOTOS, size=SIZE)]
    store_library_entries(program.folder, tmp_path / "photos")
    # An older, larger run (its files not listed): its row's count has two
    # digits beside the pills.
    program.folder.command("save_processing_log", {"log": {
        "totalFiles": 35, "processedFiles": 35, "successfulFiles": 35, "failedFiles": 0,
        "startTime": "2026-01-01T09:00:00.000Z", "endTime": "2026-01-01T09:00:30.000Z",
        "settingsSummary": "Resize 800x600, Format: PNG"}})
    store_log(program.folder, photos, SIZE, failed=["photo_05.jpg"])

    program.start_session()
    app = App(program)
    app.wait_until_shown()
    driver, window = app.driver, app.main_window().id
    misfits = {}
    for code in CODES:
        if code != "en":
            choose_language(driver, code)
        for page, show in PAGES.items():
            show(driver, code, photos)
            screen_screenshot(artifacts, f"desktop-{page}-{code}", window, driver)
            problems = text_fit_problems(driver)
            if problems:
                misfits[f"{page} in {code}"] = problems
    assert misfits == {}


SECTIONS = {"layout.imageLibrary": "/library", "common.settings": "/settings",
            "layout.processingLogs": "/logs"}
# Longer than a tooltip takes to come (the web view's own came after half a
# second, under the pointer, over the next entry's label).
SETTLE_SECONDS = 1.5


def keep_window_picture(screen, window, path):
    """The capture of the screen cut down to where the window is, whatever
    window lies over it, into `path`."""
    run("convert", screen, "-crop", f"{window.width}x{window.height}+{window.x}+{window.y}",
        "+repage", path, timeout=30)


# Nine clicks, each with two rests and captures compared with the page: up to
# two minutes on a busy machine with two processors.
@pytest.mark.timeout(300)
def test_sidebar_labels_stay_drawn_after_real_clicks(app, artifacts, tmp_path):
    driver, window = app.driver, app.main_window()
    screen = os.fspath(tmp_path / "screen.png")
    problems = {}
    for code in CODES:
        if code != "en":
            choose_language(driver, code)
        for key, path in SECTIONS.items():
            name = text(code, key)
            # The pointer rests on the entry long enough for its tooltip, then clicks.
            xdotool("mousemove", *screen_point(driver, window, sidebar_entry(driver, code, key)))
            time.sleep(SETTLE_SECONDS)
            xdotool("click", 1)
            # A hand on the mouse never rests quite still.
            xdotool("mousemove_relative", 1, 1)
            wait_for(lambda: driver.execute_script("return location.pathname") == path, 5,
                     f"the click on {name} to open {path}")
            time.sleep(SETTLE_SECONDS)
            try:
                found = label_problems(driver, window, screen)
            finally:
                # The picture kept is the capture the labels were judged on.
                keep_window_picture(screen, window,
                                    os.path.join(artifacts, f"desktop-sidebar-{code}.png"))
            if found:
                problems[f"{code}, after a click on {name}"] = found
                break
    assert problems == {}
