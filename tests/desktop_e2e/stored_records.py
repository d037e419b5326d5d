"""What a scenario finds stored before the program starts: photos made at test
time and taken into the library list, and a processing log, written through
vexlo-cmd on the run's own database."""
import os
import subprocess

NOW = "2026-01-01T00:00:00.000Z"


def make_photos(folder, count, size="1200x900"):
    """`count` distinct JPEG photos photo_01.jpg... in `folder` (made at once)."""
    os.makedirs(folder, exist_ok=True)
    paths = [os.path.join(folder, f"photo_{number:02}.jpg") for number in range(1, count + 1)]
    jobs = [subprocess.Popen(["convert", "-size", size, "-seed", str(number), "plasma:fractal",
                              "-quality", "85", path])
            for number, path in enumerate(paths, 1)]
    if not all(job.wait() == 0 for job in jobs):
        raise AssertionError("convert failed")
    return paths


def store_library_entries(program_folder, photo_folder):
    """The photos of `photo_folder` as library entries, the way a folder scan
    leaves them (the page completes their details and thumbnails)."""
    scanned = program_folder.command("scan_folder_fast", {"folderPath": os.fspath(photo_folder)})
    items = [dict(record, file_created_at=NOW, thumbnail_name="", processing_status="pending",
                  created_at=NOW, updated_at=NOW) for record in scanned]
    program_folder.command("save_file_items", {"items": items})
    return items


def store_log(program_folder, photos, failed=(), summary="Resize 800x600, Format: PNG"):
    """A finished run over `photos` (paths), the names in `failed` with an
    error; answers the log's id."""
    failures = set(failed)
    log_id = program_folder.command("save_processing_log", {"log": {
        "totalFiles": len(photos), "processedFiles": len(photos),
        "successfulFiles": len(photos) - len(failures), "failedFiles": len(failures),
        "startTime": "2026-01-01T10:00:00.000Z", "endTime": "2026-01-01T10:00:07.000Z",
        "settingsSummary": summary}})
    for path in photos:
        name = os.path.basename(path)
        ok = name not in failures
        program_folder.command("save_processing_log_item", {"item": {
            "logId": log_id, "filename": name, "filepath": path,
            "fileSize": os.path.getsize(path), "originalWidth": 1200, "originalHeight": 900,
            "resizeApplied": ok, "watermarkApplied": False, "outputFormat": "png" if ok else None,
            "success": ok, "errorMessage": None if ok else f"Failed to read image '{name}'"}})
    return log_id
