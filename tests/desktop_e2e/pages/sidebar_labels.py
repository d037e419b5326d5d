"""The side bar's labels as the screen shows them, against what the page
itself draws there: a window or a stale box lying over a label (a native
tooltip, a layer the web view did not repaint) makes the two differ, and a
label not drawn leaves no ink of its text."""
import base64
import os
import tempfile

from harness.screen_pixels import box_pixels, capture_screen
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


def _luminance(pixel):
    red, green, blue = pixel
    return 0.299 * red + 0.587 * green + 0.114 * blue


def label_problems(driver, window):
    """What is wrong with each side-bar label on the screen, as
    {label: problem}; empty when every label shows as the page draws it."""
    labels = driver.execute_script(_LABELS)
    origin_x, origin_y = page_origin(driver, window)
    problems = {}
    with tempfile.TemporaryDirectory(prefix="vexlo-labels-") as folder:
        screen = os.path.join(folder, "screen.png")
        page = os.path.join(folder, "page.png")
        capture_screen(screen)
        with open(page, "wb") as out:
            out.write(base64.b64decode(driver.get_screenshot_as_base64()))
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
