"""A preset chosen while the real folder picker is open stays in force when
the picker answers: the header, the remembered folder and the run all use
it. The picker is modal and belongs to the main window, so the choice is
made by a script in the page (the window takes no input meanwhile)."""
import json
import os

from pages.library_page import TOASTS, button, start_trail, tool_button, wait_for_trail
from harness.photos import make_photos
from pages.pickers import picker_window, type_path_into_picker
from harness.program import App
from harness.x11 import run, wait_for

PRESETS = {"default": 320, "Web": 200}

# Chooses a preset in the header's select by the page's own click handlers.
_CHOOSE_PRESET = """
const [name, done] = arguments;
document.querySelector('[aria-label="Select setting"]').click();
const pick = () => {
  const option = [...document.querySelectorAll('[role=option]')]
    .find((element) => element.innerText.trim() === name);
  if (option) { option.click(); done(true); } else requestAnimationFrame(pick);
};
pick();
"""


def store_presets(folder, outputs):
    """Presets named as in PRESETS: PNG fitted into their size, written to
    their own folder in `outputs`."""
    seeded = folder.command("get_settings_overview", {})[0]
    detail = folder.command("get_setting_detail", {"settingId": seeded["id"]})
    for name, size in PRESETS.items():
        output = outputs / name
        output.mkdir()
        folder.command("save_setting", {"setting": dict(
            detail, id=None, name=name, resize_enabled=True, resize_width=size,
            resize_height=size, resize_mode="fit", watermark_enabled=False, output_format="png",
            output_folder=os.fspath(output), rename_enabled=False, overwrite_existing=False,
            open_output_folder_after_process=False, clear_list_after_process=False)})


def header_preset(driver):
    return driver.execute_script(
        "return document.querySelector('[aria-label=\"Select setting\"]').innerText.trim();")


def window_number(text):
    """The window id an xprop line ends with, as a number."""
    return int(text.split()[-1], 16)


def test_a_preset_chosen_under_the_open_picker_is_the_one_used(program, tmp_path):
    folder = program.folder
    photos = make_photos(tmp_path / "trip", 2, size=(640, 480))
    store_presets(folder, tmp_path)

    program.start_session()
    app = App(program)
    app.wait_until_shown()
    driver, pid = app.driver, program.pid
    wait_for(lambda: header_preset(driver) == "default", 10, 'the preset "default"')
    start_trail(driver, TOASTS)

    tool_button(driver, "Select Folder").click()
    picker = picker_window(pid)
    transient = run("xprop", "-id", picker, "WM_TRANSIENT_FOR").stdout
    assert "window id" in transient, f"the picker belongs to no window: {transient!r}"
    assert window_number(transient) == int(app.main_window().id)
    assert "_NET_WM_STATE_MODAL" in run("xprop", "-id", picker, "_NET_WM_STATE").stdout

    assert driver.execute_async_script(_CHOOSE_PRESET, "Web")
    wait_for(lambda: header_preset(driver) == "Web", 10, 'the preset "Web" in the header')
    type_path_into_picker(pid, os.fspath(tmp_path / "trip"))
    wait_for_trail(driver, TOASTS, "Folder selected successfully\nFound 2 images")

    assert header_preset(driver) == "Web"
    remembered = json.loads(driver.execute_script(
        "return localStorage.getItem('processingSettings');"))
    assert (remembered["resizeWidth"], remembered["lastInputFolder"]) == (
        PRESETS["Web"], os.fspath(tmp_path / "trip"))

    button(driver, "Start Processing").click()
    expected = sorted(os.path.splitext(photo.name)[0] + ".png" for photo in photos)
    wait_for(lambda: sorted(os.listdir(tmp_path / "Web")) == expected, 60,
             "the run's outputs in the Web preset's folder")
    assert os.listdir(tmp_path / "default") == []
