"""Pictures of every page in each interface language, for a person to look
at (artifacts/desktop-<page>-<language>.png): the library with photos and
one of them previewed, the settings page with the newest preset open, and
the logs page with a stored run opened. Before each picture the page is
checked to speak that language."""
from selenium.webdriver.common.by import By

from artifacts import screen_screenshot
from languages import CODES, choose_language, sidebar_entry, text
from page_texts import PAGE_KEYS, wait_for_language
from program import App
from stored_records import make_photos, store_library_entries, store_log
from x11 import wait_for

PHOTOS = 8


def show_library(driver, code):
    sidebar_entry(driver, code, "layout.imageLibrary").click()
    rows = '[data-testid="image-row"]'
    wait_for(lambda: driver.execute_script(
        f"return [...document.querySelectorAll('{rows} img')]"
        ".filter((i) => i.complete && i.naturalWidth > 0).length") == PHOTOS, 30,
        "every thumbnail to be drawn")
    driver.find_element(By.CSS_SELECTOR, rows).click()
    wait_for(lambda: driver.execute_script(
        "const p = document.querySelector('[data-testid=preview-picture]');"
        "return p !== null && p.complete && getComputedStyle(p).opacity === '1';"), 30,
        "the preview to have faded in")
    total = text(code, "libraryPage.totalImages").replace("{{count}}", str(PHOTOS))
    wait_for_language(driver, code, PAGE_KEYS["frame"] + ["libraryPage.title", "common.processed"],
                      [total])


def show_settings(driver, code):
    sidebar_entry(driver, code, "common.settings").click()
    wait_for_language(driver, code, PAGE_KEYS["frame"] + PAGE_KEYS["settings"],
                      [f'{text(code, "settingsPage.edit")}: Default'])


def show_logs(driver, code):
    sidebar_entry(driver, code, "layout.processingLogs").click()
    row = '[data-testid="log-row"] button'
    wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, row), 10, "the stored log")
    driver.find_element(By.CSS_SELECTOR, row).click()
    wait_for(lambda: len(driver.find_elements(By.CSS_SELECTOR, '[data-testid="log-item"]'))
             == PHOTOS, 10, "the log's files")
    wait_for_language(driver, code, PAGE_KEYS["frame"] + PAGE_KEYS["logs"])


PAGES = {"library": show_library, "settings": show_settings, "logs": show_logs}


def test_every_page_in_every_language(program, tmp_path, artifacts):
    photos = make_photos(tmp_path / "photos", PHOTOS)
    store_library_entries(program.folder, tmp_path / "photos")
    store_log(program.folder, photos, failed=["photo_05.jpg"])

    program.start_session()
    app = App(program)
    app.wait_until_shown()
    driver, window = app.driver, app.main_window().id
    for code in CODES:
        if code != "en":
            choose_language(driver, code)
        for page, show in PAGES.items():
            show(driver, code)
            screen_screenshot(artifacts, f"desktop-{page}-{code}", window, driver)
