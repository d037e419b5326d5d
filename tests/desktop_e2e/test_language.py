"""The interface language: 日本語 chosen in the sidebar's popover changes the
texts of the frame and of every page at once, composed texts included, is
stored in the web view's storage, and is the language of the next start."""
from pages.languages import choose_language, shown_language, sidebar_entry, stored_preferences, text
from pages.logs_page import log_rows, open_log
from pages.page_texts import PAGE_KEYS, wait_for_language
from pages.pages import address
from harness.photos import make_photos
from harness.program import App
from harness.restart import restart
from harness.stored_records import store_log
from harness.x11 import wait_for

# Where each page is reached from the sidebar, by the entry's tooltip.
ENTRIES = {"library": "layout.imageLibrary", "settings": "common.settings",
           "logs": "layout.processingLogs"}


def open_page(driver, code, page):
    sidebar_entry(driver, code, ENTRIES[page]).click()
    wait_for(lambda: address(driver) == f"/{page}", 5, f"the address /{page}")


def composed_texts(code, log_files):
    """Texts that the pages build from pieces, in the order of the pieces."""
    return {
        "library": [text(code, "libraryPage.totalImages").replace("{{count}}", "0")],
        "settings": [f'{text(code, "settingsPage.edit")}: Default'],
        "logs": [f'({text(code, "common.showing")} 1-{log_files} {text(code, "common.of")} '
                 f'{log_files})'],
    }


def check_every_page(driver, code, log_files):
    composed = composed_texts(code, log_files)
    for page in ("library", "settings", "logs"):
        open_page(driver, code, page)
        if page == "logs":
            wait_for(lambda: log_rows(driver), 10, "the stored log to be listed")
            open_log(driver, 0)
        wait_for_language(driver, code, PAGE_KEYS["frame"] + PAGE_KEYS[page], composed[page])


def test_japanese_changes_every_page_and_is_kept_across_a_restart(program, tmp_path):
    photos = make_photos(tmp_path / "photos", 3, size=(320, 240))
    store_log(program.folder, photos, (320, 240), failed=["photo_03.jpg"])

    program.start_session()
    app = App(program)
    app.wait_until_shown()
    driver = app.driver
    assert shown_language(driver) == "en"
    # The same checks pass in English first: they can tell the languages apart.
    check_every_page(driver, "en", len(photos))

    open_page(driver, "en", "library")
    choose_language(driver, "ja")
    # At once, on the page that was shown, without a reload.
    wait_for_language(driver, "ja", PAGE_KEYS["frame"] + PAGE_KEYS["library"],
                      composed_texts("ja", len(photos))["library"])
    assert text("ja", "common.shortName") == "日本語"
    check_every_page(driver, "ja", len(photos))

    preferences = stored_preferences(driver)
    assert preferences["language"] == "ja"
    assert len(preferences) == 28, sorted(preferences)

    driver = restart(program)
    app = App(program)
    app.wait_until_shown()
    assert shown_language(driver) == "ja"
    wait_for_language(driver, "ja", PAGE_KEYS["frame"] + PAGE_KEYS["library"])
    check_every_page(driver, "ja", len(photos))
