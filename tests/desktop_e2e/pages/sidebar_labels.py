"""The side bar's labels as the screen shows them, against what the page
itself draws there: a window or a stale box lying over a label (a native
tooltip, a layer the web view did not repaint) makes the two differ, and a
label not drawn leaves no ink of its text. The labels are judged on a
capture that shows the rest of the page as the page draws it: an older frame
still on the display is no fault of theirs."""
import os
import tempfile

from harness.page_on_screen import page_mismatch, page_picture
from harness.screen_pixels import box_pixels, capture_until
from pages.pages import page_origin

# A pixel counts as different when a channel differs by more than this;
# a label may differ in a few pixels (text smoothing) and no more.
CHANNEL_TOLERANCE = 48
DIFFERENT_SHARE = 0.03
# Text pixels are darker than this (the labels are grey or blue on white).
INK_LEVEL = 170
MIN_INK_PIXELS = 8

_LABELS = """
return [...document.querySelectorAll('nav button > span')].map((span) => {
  const box = span.getBoundingClientRect();
  return [span.textContent, Math.floor(box.x) - 1, Math.floor(box.y) - 1,
          Math.ceil(box.width) + 2, Math.ceil(box.height) + 2];
});
"""

# The page right of the side bar: (x, y, width, height).
_BESIDE_SIDE_BAR = """
const right = Math.ceil(document.querySelector('nav').getBoundingClientRect().right);
return [right, 0, innerWidth - right, innerHeight];
"""


def _luminance(pixel):
    red, green, blue = pixel
    return 0.299 * red + 0.587 * green + 0.114 * blue


def label_problems(driver, window, screen):
    """Captures the whole screen into the file `screen` until the page beside
    the side bar shows there as the page draws it; answers what is wrong with
    each side-bar label in that capture, as {label: problem}: empty when
    every label shows as the page draws it."""
    labels = driver.execute_script(_LABELS)
    beside = driver.execute_script(_BESIDE_SIDE_BAR)
    origin_x, origin_y = page_origin(driver, window)
    problems = {}
    with tempfile.TemporaryDirectory(prefix="vexlo-labels-") as folder:
        page = os.path.join(folder, "page.png")
        capture_until(screen, lambda capture: page_mismatch(
            capture, page_picture(driver, page), (origin_x, origin_y), beside,
            "the page beside the side bar"), "the page beside the side bar as the page draws it")
        for text, x, y, width, height in labels:
            shown = box_pixels(screen, origin_x + x, origin_y + y, width, height)
            drawn = box_pixels(page, x, y, width, height)
            different = sum(1 for a, b in zip(shown, drawn)
                            if max(abs(p - q) for p, q in zip(a, b)) > CHANNEL_TOLERANCE)
            ink = sum(1 for pixel in shown if _luminance(pixel) < INK_LEVEL)
            if ink < MIN_INK_PIXELS:
                problems[text] = f"no text drawn ({ink} dark pixels)"
            elif different > DIFFERENT_SHARE * len(shown):
                problems[text] = (f"{different} of {len(shown)} pixels differ from the page's "
                                  "own drawing")
    return problems
