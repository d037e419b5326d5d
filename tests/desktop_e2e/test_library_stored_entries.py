"""The library page on entries stored the way Select Folder leaves them (no
details, no thumbnail name): the page shows them and completes them through
the real commands: dimensions, sizes and thumbnail names stored, one cached
thumbnail per readable image, the unreadable file left with zeros."""
import os
import subprocess

from harness.artifacts import screen_screenshot
from harness.program import App
from harness.x11 import wait_for

NOW = "2026-01-01T00:00:00.000Z"


def make_images(folder):
    folder.mkdir()
    jobs = [subprocess.Popen(["convert", "-size", "1600x1200", "-seed", str(i), "plasma:fractal",
                              "-quality", "90", os.fspath(folder / f"photo_{i}.jpg")])
            for i in range(1, 5)]
    jobs.append(subprocess.Popen(["convert", "-size", "800x600", "xc:white", "-fill", "steelblue",
                                  "-draw", "circle 400,300 400,100",
                                  os.fspath(folder / "circle.png")]))
    assert all(job.wait() == 0 for job in jobs), "convert failed"
    (folder / "broken.jpg").write_text("not an image\n")


def test_the_library_lists_and_completes_stored_entries(program, tmp_path, artifacts):
    folder = program.folder
    make_images(tmp_path / "photos")
    scanned = folder.command("scan_folder_fast", {"folderPath": os.fspath(tmp_path / "photos")})
    items = [dict(record, file_created_at=NOW, thumbnail_name="", processing_status="pending",
                  created_at=NOW, updated_at=NOW) for record in scanned]
    folder.command("save_file_items", {"items": items})

    program.start_session()
    app = App(program)
    app.wait_until_shown()

    def completed():
        stored = folder.command("get_all_file_items", {})
        readable = [item for item in stored if item["filename"] != "broken.jpg"]
        done = all(item["width"] > 0 and item["thumbnail_name"] for item in readable)
        thumbs = os.path.join(folder.app_dir, "thumbs")
        cached = len(os.listdir(thumbs)) if os.path.isdir(thumbs) else 0
        return stored if done and cached == len(readable) else None

    stored = wait_for(completed, 30, "the page to complete the entries")
    by_name = {item["filename"]: item for item in stored}
    assert len(stored) == 6
    assert (by_name["photo_1.jpg"]["width"], by_name["photo_1.jpg"]["height"]) == (1600, 1200)
    assert by_name["circle.png"]["format"] == "png"
    broken = by_name["broken.jpg"]
    assert (broken["width"], broken["size"], broken["format"]) == (0, 0, "jpg")
    assert broken["thumbnail_name"] != "", "the unreadable entry got no thumbnail name"

    # The rows draw their thumbnails once the page has them.
    wait_for(lambda: app.driver.execute_script(
        "return [...document.images].filter((i) => i.complete && i.naturalWidth > 0"
        " && i.src.startsWith('data:')).length") >= 5, 15, "the thumbnails to be drawn")
    screen_screenshot(artifacts, "desktop-library", app.main_window().id, app.driver)
    assert program.running()
