"""The native pickers answered through the test's own helper, which types a
path into them as a person would: the picked path comes back to the page."""
import os

from harness.photos import make_photos
from pages.library_page import TOASTS, start_trail, tool_button, wait_for_page, wait_for_trail
from pages.pickers import type_path_into_picker


def test_a_typed_folder_and_a_typed_file_come_back_from_the_pickers(app, tmp_path):
    (tmp_path / "a b.jpg").write_bytes(b"")
    bridge = app.bridge

    call = bridge.post("open_folder_dialog", {})
    type_path_into_picker(app.program.pid, os.fspath(tmp_path))
    assert bridge.reply(call) == {"id": call, "ok": True, "value": os.fspath(tmp_path)}

    call = bridge.post("open_file_dialog", {})
    type_path_into_picker(app.program.pid, os.fspath(tmp_path / "a b.jpg"))
    assert bridge.reply(call)["value"] == [os.fspath(tmp_path / "a b.jpg")]


def test_the_folder_picker_takes_a_typed_path_at_once_and_opens_where_it_is_asked_or_last_left(
        app, tmp_path):
    """In a new profile (GTK's defaults) Select Folder takes a typed path.
    A picker the page gives no folder (the output folder's) opens in the last
    folder picked; Select Folder opens in the remembered input folder. Each
    is seen through a path typed relative to where the picker opened."""
    trip = tmp_path / "trip"
    photos = make_photos(trip, 2, size=(320, 240))
    driver, pid, bridge = app.driver, app.program.pid, app.bridge
    start_trail(driver, TOASTS)

    tool_button(driver, "Select Folder").click()
    type_path_into_picker(pid, os.fspath(trip))
    wait_for_trail(driver, TOASTS, "Folder selected successfully\nFound 2 images")
    wait_for_page(driver, [os.fspath(photo) for photo in photos])

    # Made only now: the picker's completion lists a typed folder's
    # subfolders, and Return then goes to that list rather than the picker.
    more = make_photos(trip / "more", 3, size=(320, 240))
    (trip / "out").mkdir()

    call = bridge.post("open_folder_dialog", {})
    type_path_into_picker(pid, "out")
    assert bridge.reply(call)["value"] == os.fspath(trip / "out")

    tool_button(driver, "Select Folder").click()
    type_path_into_picker(pid, "more")
    wait_for_trail(driver, TOASTS, "Folder selected successfully\nFound 3 images")
    # Select Folder adds to the list.
    wait_for_page(driver, [os.fspath(photo) for photo in photos + more])
