"""The native pickers answered through the test's own helper, which types a
path into them as a person would: the picked path comes back to the page."""
import os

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
