#!/usr/bin/env python3
"""The library page in the real program (run by scripts/test-desktop).

Stores entries the way Select Folder leaves them (no details, no thumbnail
name) through vexlo-cmd, starts the program on them, and checks that the page
shows them and completes them through the real commands: dimensions, sizes
and thumbnail names stored, one cached thumbnail per readable image, the
unreadable file left with zeros. Keeps a screenshot of the page.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import traceback

from desktop_test import Session, check, main_window, program_in_own_folder, run, wait_for


def make_images(folder):
    os.makedirs(folder)
    procs = [subprocess.Popen(["convert", "-size", "1600x1200", "-seed", str(i), "plasma:fractal",
                               "-quality", "90", os.path.join(folder, f"photo_{i}.jpg")])
             for i in range(1, 5)]
    procs.append(subprocess.Popen(["convert", "-size", "800x600", "xc:white", "-fill", "steelblue",
                                   "-draw", "circle 400,300 400,100",
                                   os.path.join(folder, "circle.png")]))
    for proc in procs:
        check(proc.wait() == 0, "convert failed")
    with open(os.path.join(folder, "broken.jpg"), "w") as broken:
        broken.write("not an image\n")


def vexlo_cmd(bin_dir, app, name, args):
    result = subprocess.run([os.path.join(bin_dir, "vexlo-cmd"), "--dir", app, name, json.dumps(args)],
                            capture_output=True, text=True, timeout=30)
    check(result.returncode == 0, f"{name}: {result.stderr}")
    return json.loads(result.stdout)


def test_library_lists_and_completes_stored_entries(bin_dir, artifacts):
    with tempfile.TemporaryDirectory(prefix="vexlo-library-") as work:
        app = os.path.join(work, "app")
        os.makedirs(app)
        program = program_in_own_folder(bin_dir, app)
        photos = os.path.join(work, "photos")
        make_images(photos)
        scanned = vexlo_cmd(bin_dir, app, "scan_folder_fast", {"folderPath": photos})
        now = "2026-01-01T00:00:00.000Z"
        items = [dict(record, file_created_at=now, thumbnail_name="", processing_status="pending",
                      created_at=now, updated_at=now) for record in scanned]
        vexlo_cmd(bin_dir, app, "save_file_items", {"items": items})

        session = Session(program)
        try:
            main_window(timeout=40)

            def completed():
                stored = vexlo_cmd(bin_dir, app, "get_all_file_items", {})
                readable = [item for item in stored if item["filename"] != "broken.jpg"]
                done = all(item["width"] > 0 and item["thumbnail_name"] for item in readable)
                thumbs = os.path.join(app, "thumbs")
                cached = len(os.listdir(thumbs)) if os.path.isdir(thumbs) else 0
                return stored if done and cached == len(readable) else None

            stored = wait_for(completed, 30, "the page to complete the entries")
            by_name = {item["filename"]: item for item in stored}
            check(len(stored) == 6, f"{len(stored)} entries")
            check((by_name["photo_1.jpg"]["width"], by_name["photo_1.jpg"]["height"]) == (1600, 1200),
                  f"photo_1.jpg: {by_name['photo_1.jpg']}")
            check(by_name["circle.png"]["format"] == "png", f"circle.png: {by_name['circle.png']}")
            broken = by_name["broken.jpg"]
            check((broken["width"], broken["size"], broken["format"]) == (0, 0, "jpg"),
                  f"broken.jpg: {broken}")
            check(broken["thumbnail_name"] != "", "the unreadable entry got no thumbnail name")

            time.sleep(1.5)  # the rows draw their thumbnails
            os.makedirs(artifacts, exist_ok=True)
            shot = os.path.join(artifacts, "desktop-library.png")
            run("import", "-window", main_window()[0], shot, timeout=30)
            check(os.path.getsize(shot) > 0, "no screenshot")
            check(session.process.poll() is None, "the program ended")
        finally:
            session.end()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--artifacts", required=True)
    options = parser.parse_args()
    began = time.monotonic()
    try:
        test_library_lists_and_completes_stored_entries(options.bin, options.artifacts)
        print(f"[  OK  ] test_library_lists_and_completes_stored_entries "
              f"({time.monotonic() - began:.1f} s)")
        return 0
    except Exception:
        print("[FAILED] test_library_lists_and_completes_stored_entries")
        traceback.print_exc()
        return 1


if __name__ == "__main__":
    sys.exit(main())
