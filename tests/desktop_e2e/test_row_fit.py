"""The library list filled from a folder of camera photos (4000×3000,
6000×4000), panoramas of 12000×8000 and one long name: a page of 20 rows,
which scrolls, and a page of three, which does not, in the default and the
smallest window, in each language. On every line of a row the texts keep a
visible gap, measured from their glyphs in the real web view; the same
measure covers the preset picker, the preset list, the log list and the
opened run's files, and the preview's information box. Pictures in
artifacts/desktop-rows-<what>-<language>.png."""
import struct
import zlib

import pytest
from selenium.webdriver.common.by import By

from harness.artifacts import screen_screenshot
from harness.photos import make_photos
from harness.program import App
from harness.stored_records import store_library_entries, store_log
from harness.x11 import wait_for, xdotool
from pages.form_controls import pick_entry
from pages.languages import CODES, choose_language, sidebar_entry
from pages.logs_page import open_log
from pages.row_fit import row_fit_problems

LONG_NAME = "Nordseekueste_Panorama_Sonnenuntergang_Abzug_final"
LONG_PRESET = "Web 1920 Mark Studio"
WINDOWS = {"default": (1200, 800), "smallest": (1000, 600)}


def solid_png(path, width, height, colour):
    """A PNG of one colour, written row by row: a real 5-digit-wide picture
    that is small on disk and cheap to make."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    row = b"\0" + bytes(colour) * width
    packer = zlib.compressobj(9)
    data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", data))
        out.write(chunk(b"IEND", b""))


def make_library(folder):
    """23 photos: a page of 20 and a page of three."""
    make_photos(folder, 10, size=(4000, 3000), prefix="camera_12mp")
    make_photos(folder, 9, size=(6000, 4000), prefix="camera_24mp")
    make_photos(folder, 1, size=(6000, 4000), prefix=LONG_NAME)
    for number, colour in enumerate([(40, 90, 160), (200, 120, 40), (60, 140, 70)], 1):
        solid_png(folder / f"panorama_{number:02d}.png", 12000, 8000, colour)


_LIST_STATE = """
const list = document.querySelector('[data-testid=image-list] .custom-scrollbar');
if (!list) return null;
const rows = [...document.querySelectorAll('[data-testid=image-row]')];
return {scrolls: list.scrollHeight > list.clientHeight, rows: rows.length,
        complete: rows.every((row) => !/\\b0×0\\b/.test(row.innerText))};
"""


def page_shown(driver, rows):
    """Whether the list shows `rows` rows, each with its figures."""
    state = driver.execute_script(_LIST_STATE)
    return state is not None and state["rows"] == rows and state["complete"]


def resize(app, window, size):
    xdotool("windowsize", str(window.id), *map(str, size))
    wait_for(lambda: app.driver.execute_script("return [innerWidth, innerHeight]") == list(size),
             10, f"the window at {size[0]}×{size[1]}")


def turn_page(driver, step):
    """Previous (0) or Next (1) under the list, whatever the language calls them."""
    driver.find_elements(By.CSS_SELECTOR, "[data-testid=image-list] button")[step].click()


def click_row(driver, name_part, with_figures):
    """Previews the row whose path holds `name_part`; waits until the
    information box names it and, `with_figures`, shows its processed
    picture's figures too."""
    driver.execute_script(
        "const row = [...document.querySelectorAll('[data-testid=image-row]')]"
        ".find((r) => r.dataset.path.includes(arguments[0]));"
        "row.scrollIntoView({block: 'center'}); row.click();", name_part)
    wait_for(lambda: driver.execute_script(
        "const box = document.querySelector('[data-testid=preview-info]');"
        "return box !== null && box.textContent.includes(arguments[0])"
        " && (!arguments[1] || box.querySelectorAll('.grid').length === 2);",
        name_part, with_figures), 180, f"the preview of {name_part}")


@pytest.mark.timeout(600)
def test_rows_keep_their_texts_apart(program, tmp_path, artifacts):
    photos = tmp_path / "photos"
    make_library(photos)
    store_library_entries(program.folder, photos)
    seeded = program.folder.command("get_settings_overview", {})[0]
    detail = program.folder.command("get_setting_detail", {"settingId": seeded["id"]})
    program.folder.command("save_setting", {"setting": dict(detail, id=None, name=LONG_PRESET)})
    shots = sorted(photos.glob("camera_*.jpg"))[:4]
    store_log(program.folder, shots, (4000, 3000))

    program.start_session()
    app = App(program)
    app.wait_until_shown()
    driver, window = app.driver, app.main_window()
    problems = {}

    def measure(what):
        found = row_fit_problems(driver)
        if found:
            problems[what] = found

    for code in CODES:
        if code != "en":
            choose_language(driver, code)
        sidebar_entry(driver, code, "layout.imageLibrary").click()
        for page, scrolling, previewed in [(1, True, "camera_24mp"), (2, False, LONG_NAME)]:
            if page == 2:
                turn_page(driver, 1)
            wait_for(lambda: page_shown(driver, 20 if page == 1 else 3), 120,
                     f"page {page} with every row's details")
            # Page 1 measures the box with the processed figures; page 2's box,
            # the long name's, is measured as soon as it names the photo (once,
            # on a fully loaded machine, its figures did not come within 180 s
            # beside the three 12000×8000 pictures).
            click_row(driver, previewed, with_figures=page == 1)
            for name, size in WINDOWS.items():
                resize(app, window, size)
                assert driver.execute_script(_LIST_STATE)["scrolls"] is scrolling
                measure(f"library page {page}, {name} window, {code}")
                screen_screenshot(artifacts, f"desktop-rows-library-{page}-{name}-{code}",
                                  str(window.id), driver)
            if page == 2:
                turn_page(driver, 0)

        # The header's preset picker with the long name chosen, closed and open.
        picker = driver.find_element(By.CSS_SELECTOR, 'main button[role="combobox"]')
        picker.click()
        wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, "[role=option]"), 5, "the list")
        pick_entry(driver, driver.find_element(
            By.XPATH, f"//*[@role='option'][normalize-space()='{LONG_PRESET}']"))
        wait_for(lambda: driver.execute_script(
            "return document.querySelector('main [role=combobox]').innerText.trim();")
            == LONG_PRESET, 5, "the long preset chosen")
        measure(f"preset picker, {code}")
        screen_screenshot(artifacts, f"desktop-rows-picker-{code}", str(window.id), driver)

        sidebar_entry(driver, code, "common.settings").click()
        wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, "[data-preset-id]"), 10, "presets")
        measure(f"preset list, {code}")

        sidebar_entry(driver, code, "layout.processingLogs").click()
        wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, "[data-testid=log-row]"), 10,
                 "the stored run")
        open_log(driver, 0)
        for name, size in WINDOWS.items():
            resize(app, window, size)
            measure(f"logs, {name} window, {code}")
        screen_screenshot(artifacts, f"desktop-rows-logs-{code}", str(window.id), driver)
        resize(app, window, WINDOWS["default"])
    assert problems == {}, "\n".join(
        f"{what}:\n  " + "\n  ".join(found) for what, found in problems.items())
