"""Whether a capture of the screen shows the page as the page draws itself:
WebDriver's picture of the page is what the web view has drawn by now; the
screen shows it only once the program has handed the frame to the display,
and shows over it whatever window lies there."""
import subprocess

# A pixel differs when a channel differs by more than 48 of 255 (text
# smoothing stays below that).
FUZZ = f"{100 * 48 / 255:.1f}%"
# What may differ where both show the same page: a caret, a small spinner.
SAME_SHARE = 0.001


def page_picture(driver, path):
    """The page as the web view draws it, into the PNG file `path`."""
    if not driver.get_screenshot_as_file(path):
        raise AssertionError(f"no picture of the page for {path}")
    return path


def centred(outer, inner):
    """Where a box of size `inner` (width, height) starts when centred in one
    of size `outer`: the page in the main window, inside its resize border."""
    return ((outer[0] - inner[0]) // 2, (outer[1] - inner[1]) // 2)


def picture_size(path):
    width, height = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                                   capture_output=True, text=True, timeout=30).stdout.split()
    return int(width), int(height)


def differing_pixels(screen, origin, page, box):
    """How many pixels of `box` (x, y, width, height on the page) differ
    between the page's picture `page` and the capture `screen`, in which the
    page's top left corner stands at `origin`."""
    x, y, width, height = box
    size = f"{width}x{height}"
    compared = subprocess.run(
        ["compare", "-metric", "AE", "-fuzz", FUZZ,
         f"{screen}[{size}+{origin[0] + x}+{origin[1] + y}]", f"{page}[{size}+{x}+{y}]",
         "null:"], capture_output=True, text=True, timeout=30)
    if compared.returncode not in (0, 1):  # 1: they differ
        raise AssertionError(f"compare {screen} with {page}: {compared.stderr.strip()}")
    return int(float(compared.stderr.split()[0]))


def page_mismatch(screen, page, origin=None, box=None, where="the page"):
    """What keeps the capture `screen` from showing `box` of the page's
    picture `page` (the whole page by default), or None when it shows it.
    Without `origin` the capture is of the main window, the page centred in
    it (inside the window's resize border)."""
    page_width, page_height = picture_size(page)
    if origin is None:
        origin = centred(picture_size(screen), (page_width, page_height))
    box = box or (0, 0, page_width, page_height)
    differing = differing_pixels(screen, origin, page, box)
    area = box[2] * box[3]
    if differing <= SAME_SHARE * area:
        return None
    return (f"{differing} of the {area} pixels of {where} differ from the page's own drawing "
            f"({100 * differing / area:.1f}%)")
