"""The phone upload over loopback: the Mobile Upload dialog's QR code reads
(zbarimg) as the address the service listens on, both from the image the
page holds and from the screen; a photo posted to the service, as the phone's
upload page posts it, joins the library list; Stop Service ends the service."""
import base64
import filecmp
import os
import re
import subprocess

import pytest
from selenium.webdriver.common.by import By

from harness.page_on_screen import page_mismatch, page_picture
from pages.library_page import button, rows, tool_button
from pages.page_texts import wait_for_notice
from harness.photos import make_photos
from harness.program import App
from harness.screen_pixels import capture_until
from harness.upload_port import listeners, port_free, upload_port
from harness.x11 import wait_for

QR_IMAGE = 'img[alt="QR Code"]'


def read_qr_codes(image):
    """The texts of the QR codes zbarimg finds in the picture file."""
    result = subprocess.run(["zbarimg", "--quiet", "--raw", os.fspath(image)],
                            capture_output=True, text=True, timeout=30)
    return result.stdout.split()


def default_route_address():
    """The IPv4 address this machine reaches other networks from, as its
    routing table says (a lookup only: nothing is sent); None without a
    default route."""
    route = subprocess.run(["ip", "-4", "route", "get", "8.8.8.8"], capture_output=True,
                           text=True, timeout=10).stdout
    found = re.search(r"\bsrc (\d+\.\d+\.\d+\.\d+)", route)
    return found.group(1) if found else None


def curl(*args):
    """The body of a request made with curl (over loopback), failing on any
    error status."""
    result = subprocess.run(["curl", "--silent", "--show-error", "--fail", "--max-time", "20",
                             *args], capture_output=True, text=True, timeout=30)
    assert result.returncode == 0, f"curl {args}: {result.stderr}"
    return result.stdout


@pytest.fixture
def port():
    with upload_port() as number:
        yield number


def test_a_photo_sent_to_the_scanned_address_joins_the_library(program, port, tmp_path,
                                                               artifacts):
    program.start_session()
    app = App(program)
    app.wait_until_shown()
    driver, folder = app.driver, program.folder
    photo = make_photos(tmp_path / "phone", 1, size=(640, 480))[0]

    tool_button(driver, "Mobile Upload").click()
    source = wait_for(lambda: driver.execute_script(
        f"return document.querySelector('{QR_IMAGE}')?.src"), 15, "the QR code")
    assert source.startswith("data:image/png;base64,")
    code_image = tmp_path / "code.png"
    code_image.write_bytes(base64.b64decode(source.split(",", 1)[1], validate=True))

    address = f"http://{default_route_address() or 'localhost'}:{port}"
    assert read_qr_codes(code_image) == [address]
    # As a phone's camera sees it: the dialog on the screen, once the display
    # shows what the page already holds.
    page = os.fspath(tmp_path / "page.png")

    def not_the_address(screen):
        codes = read_qr_codes(screen)
        if codes == [address]:
            return None
        behind = page_mismatch(screen, page_picture(driver, page))
        return (f"QR codes read: {codes or 'none'}; "
                f"{behind or 'yet the window shows the page as the page draws it'}")
    capture_until(os.path.join(artifacts, "desktop-upload-dialog.png"), not_the_address,
                  f"the QR code of {address}", app.main_window().id)
    # The service itself listens there: on every IPv4 interface, this
    # program's socket.
    owners = listeners(port)
    assert [line[3] for line in owners] == [f"0.0.0.0:{port}"], owners
    assert f"pid={program.pid}," in owners[0][-1], owners
    # What the phone opens there, then what its page posts.
    assert "<title>Photo Upload - Vexlo</title>" in curl(f"http://127.0.0.1:{port}/")
    curl("--form", f"file=@{photo};type=image/jpeg", f"http://127.0.0.1:{port}/upload")

    uploads = os.path.join(folder.app_dir, "uploads")
    entries = wait_for(lambda: [item for item in folder.command("get_all_file_items", {})
                                if item["filepath"].startswith(uploads + os.sep)], 15,
                       "the upload to be stored in the library list")
    assert len(entries) == 1
    entry = entries[0]
    # The format as the image library names it from the content.
    assert (entry["width"], entry["height"], entry["format"]) == (640, 480, "jpeg")
    assert filecmp.cmp(entry["filepath"], photo, shallow=False), "the stored photo differs"
    wait_for_notice(driver, "Mobile upload successful")
    # The list behind the dialog shows it.
    wait_for(lambda: [row["path"] for row in rows(driver)] == [entry["filepath"]], 10,
             "the uploaded photo in the list")

    button(driver, "Stop Service").click()
    wait_for_notice(driver, "Mobile Upload Stopped")
    wait_for(lambda: not driver.find_elements(By.CSS_SELECTOR, QR_IMAGE), 5, "the dialog to close")
    wait_for(port_free, 10, f"port {port} to be free again")
    assert program.running()
