"""The library page on entries stored the way Select Folder leaves them (no
details, no thumbnail name): the page shows them and completes them through
the real commands: dimensions, sizes and thumbnail names stored, one cached
thumbnail per readable image, the unreadable file left with zeros."""
import json
import os
import subprocess

from artifacts import screen_screenshot
from program import App
from x11 import wait_for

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


def vexlo_cmd(bin_dir, app_dir, name, args):
    """A command run straight on the program's folder, beside the program."""
    result = subprocess.run([os.path.join(bin_dir, "vexlo-cmd"), "--dir", app_dir, name,
                             json.dumps(args)], capture_output=True, text=True, timeout=30)
    assert result.returncode == 0, f"{name}: {result.stderr}"
    return json.loads(result.stdout)


def test_the_library_lists_and_completes_stored_entries(program, bin_dir, tmp_path, artifacts):
    app_dir = program.folder.app_dir
    make_images(tmp_path / "photos")
    scanned = vexlo_cmd(bin_dir, app_dir, "scan_folder_fast",
                        {"folderPath": os.fspath(tmp_path / "photos")})
    items = [dict(record, file_created_at=NOW, thumbnail_name="", processing_status="pending",
                  created_at=NOW, updated_at=NOW) for record in scanned]
    vexlo_cmd(bin_dir, app_dir, "save_file_items", {"items": items})

    program.start_session()
    app = App(program)
    app.wait_until_shown()

    def completed():
        stored = vexlo_cmd(bin_dir, app_dir, "get_all_file_items", {})
        readable = [item for item in stored if item["filename"] != "broken.jpg"]
        done = all(item["width"] > 0 and item["thumbnail_name"] for item in readable)
        thumbs = os.path.join(app_dir, "thumbs")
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
