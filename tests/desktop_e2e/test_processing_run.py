"""A processing run as a person starts it: Start Processing over 24 photos,
the progress dialog following the batch, the outputs written with the
preset's size and format, the run's log stored and shown on the logs page;
then a second run cancelled from the dialog, which leaves outputs only for
the images whose results came back (the batch may prepare images ahead on
several cores; what it had not handed back must not reach the folder)."""
import os
import re
import subprocess
import uuid

from harness.artifacts import screen_screenshot
from pages.library_page import (PROGRESS_COUNT, PROGRESS_FILE, TOASTS, button, dialog_texts,
                                start_trail, trail, wait_for_dialog, wait_for_page,
                                wait_for_trail)
from pages.logs_page import figures, item_names, item_range, log_rows, open_log, settings_summary
from pages.pages import sidebar_entry
from harness.photos import make_photos
from harness.program import App
from harness.x11 import wait_for

NOW = "2026-01-01T00:00:00.000Z"
SUMMARY = "Resize 640x640 (fit), Format: PNG"


def set_up_preset(folder, output):
    """The seeded preset, edited as the settings page would store it: fit
    into 640 x 640, write PNG into `output`, nothing opened or cleared."""
    preset_id = next(entry["id"] for entry in folder.command("get_settings_overview", {})
                     if entry["name"] == "Default")
    preset = folder.command("get_setting_detail", {"settingId": preset_id})
    preset.update(resize_enabled=True, resize_width=640, resize_height=640, resize_mode="fit",
                  watermark_enabled=False, output_format="png", output_folder=os.fspath(output),
                  rename_enabled=False, overwrite_existing=False,
                  open_output_folder_after_process=False, clear_list_after_process=False)
    folder.command("save_setting", {"setting": preset})


def store_entries(folder, paths):
    """Library entries as a drop leaves them (details read, a thumbnail name
    given), stored in this order: the last is the newest, first in a run."""
    items = [dict(folder.command("get_image_file_info", {"filePath": os.fspath(path)}),
                  file_created_at=NOW, thumbnail_name=str(uuid.uuid4()),
                  processing_status="pending", created_at=NOW, updated_at=NOW)
             for path in paths]
    folder.command("save_file_items", {"items": items})


def outputs(folder):
    """The output folder's files: {name: "FORMAT WIDTHxHEIGHT"}."""
    names = sorted(os.listdir(folder))
    if not names:
        return {}
    described = subprocess.run(["identify", "-format", "%m %wx%h\n",
                                *[os.path.join(folder, name) for name in names]],
                               capture_output=True, text=True, timeout=60, check=True)
    return dict(zip(names, described.stdout.split("\n")))


def png_name(path):
    return os.path.splitext(os.path.basename(path))[0] + ".png"


def newest_log(folder):
    logs = folder.command("get_processing_logs", {"offset": 0, "limit": 100})
    log = max(logs, key=lambda log: log["id"])
    items = folder.command("get_processing_log_items_paginated",
                           {"logId": log["id"], "offset": 0, "limit": 100})
    return logs, log, items


def start_run(driver):
    for selector in (PROGRESS_COUNT, PROGRESS_FILE, TOASTS):
        driver.execute_script("delete window.__vexloTrails?.[arguments[0]];", selector)
        start_trail(driver, selector)
    button(driver, "Start Processing").click()


def counts(driver):
    """The dialog's successive "current/total" figures."""
    return [tuple(map(int, text.split("/"))) for text in trail(driver, PROGRESS_COUNT)]


def test_a_run_writes_the_preset_outputs_and_its_log_and_a_cancel_keeps_the_rest_out(
        program, tmp_path, artifacts):
    folder = program.folder
    photos = make_photos(tmp_path / "photos", 24)
    large = make_photos(tmp_path / "large", 1, size=(8000, 6000), prefix="panorama")[0]
    output = tmp_path / "output"
    output.mkdir()
    set_up_preset(folder, output)
    store_entries(folder, photos)

    program.start_session()
    app = App(program)
    app.wait_until_shown()
    driver = app.driver
    run_order = [entry["filepath"] for entry in folder.command("get_all_file_items", {})]
    assert sorted(run_order) == sorted(map(os.fspath, photos))
    wait_for_page(driver, run_order[:20])
    app.bridge.install()

    start_run(driver)
    finished = ["Close\nProcessing Progress\nProcessing...\n24/24\nCurrent file: Completed\n"
                "Success: 24\nClose"]
    wait_for_dialog(driver, lambda texts: texts == finished, 60, "the finished run")
    screen_screenshot(artifacts, "desktop-processing-completed", app.main_window().id, driver)
    # The dialog followed the batch: it went up image by image (the page may
    # draw several events at once) and showed the running state first.
    seen = counts(driver)
    assert seen[0] == (0, 0) and seen[-1] == (24, 24), seen
    assert all(total == 24 for _, total in seen[1:]) and seen == sorted(seen), seen
    assert any(0 < current < 24 for current, _ in seen), seen
    assert trail(driver, PROGRESS_FILE)[0] == f"Current file: {os.path.basename(run_order[0])}"
    assert app.bridge.events("batch-progress") == [
        {"current": number, "total": 24, "current_file": os.path.basename(path)}
        for number, path in enumerate(run_order, 1)]
    wait_for_trail(driver, TOASTS, "Processing completed\nSuccessfully processed 24 images")

    # The outputs: one per photo, the preset's size and format.
    assert outputs(output) == {png_name(path): "PNG 640x480" for path in photos}
    assert {entry["processing_status"] for entry in
            folder.command("get_all_file_items", {})} == {"completed"}
    logs, log, items = newest_log(folder)
    assert len(logs) == 1
    assert {key: log[key] for key in ("totalFiles", "processedFiles", "successfulFiles",
                                      "failedFiles", "settingsSummary")} == {
        "totalFiles": 24, "processedFiles": 24, "successfulFiles": 24, "failedFiles": 0,
        "settingsSummary": SUMMARY}
    assert [item["filepath"] for item in items] == run_order
    assert all(item["success"] and item["outputFormat"] == "png" and item["resizeApplied"]
               and not item["watermarkApplied"] and item["errorMessage"] is None
               and (item["originalWidth"], item["originalHeight"]) == (1600, 1200)
               and item["fileSize"] == os.path.getsize(item["filepath"]) for item in items)

    # The logs page shows the stored run.
    button(driver, "Close").click()
    wait_for(lambda: not dialog_texts(driver), 5, "the dialog to close")
    sidebar_entry(driver, "logs").click()
    wait_for(lambda: len(log_rows(driver)) == 1, 15, "the stored run to be listed")
    assert "24 files" in log_rows(driver)[0]
    open_log(driver, 0)
    shown = figures(driver)
    assert (shown["logs.totalFiles"], shown["logs.successful"], shown["logs.failed"]) == (
        "24", "24", "0")
    assert re.fullmatch(r"(\d+m )?\d+s", shown["logs.duration"]), shown
    assert settings_summary(driver) == SUMMARY
    assert item_range(driver) == "(Showing 1-20 of 24)"
    assert item_names(driver) == [os.path.basename(path) for path in run_order[:20]]
    screen_screenshot(artifacts, "desktop-logs-run", app.main_window().id, driver)

    # A second run, cancelled from the dialog. The large photo, fifth in the
    # run, holds the batch long enough for the cancel to arrive mid-run on any
    # machine; the images behind it are prepared ahead but never handed back.
    for name in os.listdir(output):
        os.remove(output / name)
    first_four = run_order[:4]
    folder.command("delete_file_items", {"filepaths": first_four})
    store_entries(folder, [large, *reversed(first_four)])
    run_order = [entry["filepath"] for entry in folder.command("get_all_file_items", {})]
    assert run_order[:5] == [*first_four, os.fspath(large)] and len(run_order) == 25

    sidebar_entry(driver, "library").click()
    wait_for_page(driver, run_order[:20])
    start_run(driver)
    wait_for(lambda: any(current >= 3 for current, _ in counts(driver)), 30,
             "the run to reach its third image")
    button(driver, "Cancel").click()
    wait_for_dialog(driver, lambda texts: texts and texts[0].endswith("\nClose"), 60,
                    "the cancelled run to end")

    logs, log, items = newest_log(folder)
    handled = len(items)
    succeeded = [item["filepath"] for item in items if item["success"]]
    assert len(logs) == 2 and 2 <= handled < 25, items
    assert [item["filepath"] for item in items] == run_order[:handled]
    assert succeeded == run_order[:len(succeeded)]
    assert all(item["errorMessage"] == "Processing cancelled" for item in items
               if not item["success"]), items
    assert (log["totalFiles"], log["successfulFiles"]) == (handled, len(succeeded))
    # The page heard of the handled images only, not of work done ahead.
    assert app.bridge.events("batch-progress")[24:] == [
        {"current": number, "total": 25, "current_file": os.path.basename(path)}
        for number, path in enumerate(run_order[:handled], 1)]
    # Outputs exist for the returned successes and for nothing else.
    assert outputs(output) == {png_name(path): "PNG 640x480" for path in succeeded}
    statuses = {entry["filepath"]: entry["processing_status"]
                for entry in folder.command("get_all_file_items", {})}
    assert {statuses[path] for path in run_order[handled:]} == {"pending"}
    assert {statuses[path] for path in succeeded} == {"completed"}
    assert dialog_texts(driver)[0].startswith(
        f"Close\nProcessing Progress\nProcessing...\n{handled}/25\nCurrent file: Cancelled\n"
        f"Success: {len(succeeded)}\n")
    wait_for_trail(driver, TOASTS, f"Processing Cancelled\nProcessed {handled} of 25 images.")
    assert program.running()
