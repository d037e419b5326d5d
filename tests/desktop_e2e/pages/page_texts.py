"""Which language a page speaks: dictionary texts looked for in what the page
shows (its rendered text, not its hidden markup)."""
import time

from pages.languages import text
from harness.x11 import wait_for

# Texts of each page that only a translation changes (none is also a literal
# of the page, none is part of another text on it). The logs page's are
# those of an opened log.
PAGE_KEYS = {
    "frame": ["common.library", "common.settings", "common.logs", "common.about"],
    "library": ["libraryPage.title", "common.pleaseSelectImagesToPreview", "common.orFoldersFirst",
                "common.orDragDrop"],
    "settings": ["settingsPage.basicInfo", "settingsPage.descriptionHint", "settings.description",
                 "settings.outputFormat", "settings.fitDesc", "settings.textWatermark",
                 "settings.namingPattern", "settingsPage.saveSetting"],
    "logs": ["logs.title", "logs.viewingLogFrom", "logs.processingDetails", "logs.totalFiles",
             "logs.successful", "logs.duration", "logs.processedFiles", "logs.dimensions"],
}


def shown_text(driver):
    return driver.execute_script("return document.body.innerText")


def wait_for_language(driver, code, keys, extra=(), timeout=10):
    """Waits until every text of `keys` shows in language `code`, and none in
    English (unless `code` is English); `extra` are whole texts that must show
    as well (composed ones). Fails naming what is missing or left over."""
    deadline = time.monotonic() + timeout
    while True:
        shown = shown_text(driver)
        missing = [key for key in keys if text(code, key) not in shown]
        missing += [piece for piece in extra if piece not in shown]
        english = [key for key in keys if code != "en" and text("en", key) in shown]
        if not missing and not english:
            return shown
        if time.monotonic() >= deadline:
            raise AssertionError(f"page not in {code}: missing {missing}, still English {english}")
        time.sleep(0.1)


def notices(driver):
    """The texts of the notifications on screen (title and message each),
    read at once: a notification may go between two WebDriver calls."""
    return driver.execute_script(
        "return [...document.querySelectorAll('[role=status]')].map((n) => n.innerText);")


def wait_for_notice(driver, title, timeout=10):
    wait_for(lambda: any(title in notice for notice in notices(driver)), timeout,
             f'the notification "{title}"')
