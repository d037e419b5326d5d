"""What a scenario finds stored before the program starts: photos taken into
the library list, and a processing log, written through vexlo-cmd on the
run's own database."""
import os

NOW = "2026-01-01T00:00:00.000Z"


def store_library_entries(program_folder, photo_folder):
    """The photos of `photo_folder` as library entries, the way a folder scan
    leaves them (the page completes their details and thumbnails)."""
    scanned = program_folder.command("scan_folder_fast", {"folderPath": os.fspath(photo_folder)})
    items = [dict(record, file_created_at=NOW, thumbnail_name="", processing_status="pending",
                  created_at=NOW, updated_at=NOW) for record in scanned]
    program_folder.command("save_file_items", {"items": items})
    return items


def store_log(program_folder, photos, size, failed=(), summary="Resize 800x600, Format: PNG"):
    """A finished run over `photos` (paths, all of `size`), the names in
    `failed` with an error; answers the log's id."""
    failures = set(failed)
    log_id = program_folder.command("save_processing_log", {"log": {
        "totalFiles": len(photos), "processedFiles": len(photos),
        "successfulFiles": len(photos) - len(failures), "failedFiles": len(failures),
        "startTime": "2026-01-01T10:00:00.000Z", "endTime": "2026-01-01T10:00:07.000Z",
        "settingsSummary": summary}})
    for path in map(os.fspath, photos):
        name = os.path.basename(path)
        ok = name not in failures
        program_folder.command("save_processing_log_item", {"item": {
            "logId": log_id, "filename": name, "filepath": path,
            "fileSize": os.path.getsize(path), "originalWidth": size[0], "originalHeight": size[1],
            "resizeApplied": ok, "watermarkApplied": False, "outputFormat": "png" if ok else None,
            "success": ok, "errorMessage": None if ok else f"Failed to read image '{name}'"}})
    return log_id
