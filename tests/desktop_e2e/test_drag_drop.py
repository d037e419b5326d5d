"""Files dragged from another program onto the main window reach the page
through the shell's drag events, with their paths, and the library takes the
images among them in; a drag that only passes over the window is reported as
entering and leaving, never as a drop."""
import os
import subprocess

from harness.drag_sources import DragSource
from harness.x11 import drag, wait_for


def test_files_dropped_on_the_window_reach_the_page_as_paths(app, tmp_path):
    photos = [tmp_path / "photo one.jpg", tmp_path / "写真.png"]
    for photo in photos:
        subprocess.run(["convert", "-size", "320x240", "plasma:", os.fspath(photo)], check=True)
    paths = [os.fspath(photo) for photo in photos]

    bridge = app.bridge
    bridge.install()
    for event in ("shell:drag-enter", "shell:drag-leave", "shell:drag-drop"):
        bridge.listen(event)
    main = app.main_window()
    centre = (main.x + main.width // 2, main.y + main.height // 2)
    with DragSource(paths) as source:
        drag(source.centre, centre, steps=20)
        drops = wait_for(lambda: bridge.events("shell:drag-drop"), 10, "the drop")
        assert drops == [{"paths": paths}]
        assert bridge.events("shell:drag-enter") == [{"paths": paths}]
        assert bridge.events("shell:drag-leave") == []
        wait_for(lambda: sorted(item["filepath"] for item in app.program.folder.command(
            "get_all_file_items", {})) == sorted(paths), 15, "the library to store the drop")
        wait_for(lambda: all(name in app.driver.execute_script("return document.body.innerText")
                             for name in ("photo one.jpg", "写真.png")), 15, "the list to show it")

        # Over the window and back: released on the source itself.
        drag(source.centre, centre, steps=20, release=False)
        drag(centre, source.centre, steps=20, press=False)
        wait_for(lambda: bridge.events("shell:drag-leave"), 10, "the drag to leave")
    assert bridge.events("shell:drag-enter") == [{"paths": paths}] * 2
    assert bridge.events("shell:drag-drop") == drops
