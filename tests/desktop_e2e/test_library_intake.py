"""Images taken into the library as a person does it: a folder of photos
picked in the real GTK folder picker, its rows drawn with their thumbnails
and details a page of 20 at a time, a photo added through the real file
picker, and the list cleared through its question."""
import os

from harness.artifacts import screen_screenshot
from pages.library_page import (TOASTS, button, dialog_texts, list_text, pager_button,
                                row_paths, rows, start_trail, tool_button, total_text,
                                wait_for_page, wait_for_trail)
from harness.photos import make_photos
from pages.pickers import type_path_into_picker
from harness.x11 import wait_for

PER_PAGE = 20


def stored_page(folder, page):
    """The paths of page N as the store orders them (newest first)."""
    entries, _total = folder.command("get_file_items_paginated",
                                     {"page": page, "perPage": PER_PAGE})
    return [entry["filepath"] for entry in entries]


def test_a_picked_folder_and_a_picked_file_fill_the_list_page_by_page_until_cleared(
        app, tmp_path, artifacts):
    driver, folder, pid = app.driver, app.program.folder, app.program.pid
    photos = make_photos(tmp_path / "holiday photos", 25, size=(640, 480))
    (tmp_path / "holiday photos" / "notes.txt").write_text("not an image\n")
    extra = make_photos(tmp_path / "more", 1, size=(800, 600), prefix="sunset")[0]

    wait_for(lambda: total_text(driver) == "Total: 0 images.", 10, "the empty library")
    assert not tool_button(driver, "Clear List").is_enabled()
    start_trail(driver, TOASTS)

    # Select Folder: the folder is typed into the real picker.
    tool_button(driver, "Select Folder").click()
    type_path_into_picker(pid, os.fspath(tmp_path / "holiday photos"))
    wait_for_trail(driver, TOASTS, "Folder selected successfully\nFound 25 images")
    wait_for(lambda: total_text(driver) == "Total: 25 images.", 10, "the new total")
    first_page = stored_page(folder, 1)
    assert len(first_page) == PER_PAGE
    # The loader reads each row's details and draws its thumbnail.
    wait_for_page(driver, first_page)
    wait_for(lambda: all("640×480" in row["text"] and "JPEG" in row["text"]
                         for row in rows(driver)), 15, "the rows' details")
    assert row_paths(driver) == first_page
    screen_screenshot(artifacts, "desktop-library-folder", app.main_window().id, driver)

    # Paging: the second page holds the other 5, and gets its own thumbnails.
    assert pager_button(driver, "Previous").is_enabled() is False
    pager_button(driver, "Next").click()
    second_page = stored_page(folder, 2)
    assert len(second_page) == 5
    wait_for_page(driver, second_page)
    assert sorted(first_page + second_page) == sorted(map(os.fspath, photos))
    assert not pager_button(driver, "Next").is_enabled()
    stored = folder.command("get_all_file_items", {})
    assert all((item["width"], item["height"]) == (640, 480) and item["thumbnail_name"]
               for item in stored), "every visited row stores its details and thumbnail name"
    assert len(os.listdir(os.path.join(folder.app_dir, "thumbs"))) == 25

    # Select Files, on page 2: the page is loaded again, the new entry stands
    # first on page 1.
    tool_button(driver, "Select Files").click()
    type_path_into_picker(pid, os.fspath(extra))
    wait_for_trail(driver, TOASTS, "Files selected successfully\nSelected 1 files")
    wait_for(lambda: total_text(driver) == "Total: 26 images.", 10, "the new total")
    wait_for_page(driver, stored_page(folder, 2))
    assert len(row_paths(driver)) == 6 and os.fspath(extra) not in row_paths(driver)
    pager_button(driver, "Previous").click()
    wait_for_page(driver, stored_page(folder, 1))
    assert row_paths(driver)[0] == os.fspath(extra)
    wait_for(lambda: "800×600" in rows(driver)[0]["text"], 15, "the picked file's details")

    # Clear List asks first; Cancel keeps the list.
    tool_button(driver, "Clear List").click()
    assert dialog_texts(driver) == [
        "Close\nClear File List\nAre you sure you want to remove all files from the list?"
        " This action cannot be undone.\nCancel\nConfirm"]
    button(driver, "Cancel").click()
    wait_for(lambda: not dialog_texts(driver), 5, "the question to close")
    assert len(folder.command("get_all_file_items", {})) == 26

    tool_button(driver, "Clear List").click()
    button(driver, "Confirm").click()
    wait_for_trail(driver, TOASTS, "List cleared successfully")
    wait_for(lambda: total_text(driver) == "Total: 0 images.", 10, "the cleared total")
    assert not dialog_texts(driver) and rows(driver) == []
    assert list_text(driver).startswith("Please select images")
    assert pager_button(driver, "Next") is None
    assert not tool_button(driver, "Clear List").is_enabled()
    assert folder.command("get_all_file_items", {}) == []
    assert os.listdir(os.path.join(folder.app_dir, "thumbs")) == []
    assert app.program.running()
