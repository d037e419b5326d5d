"""What a fresh program's main window shows at its top: the title bar and the
library toolbar, read from the screen's pixels."""
from harness.screen_pixels import capture_box, window_box

# The toolbar's "Start Processing", disabled while the list is empty.
START_BUTTON_BLUE = (122, 179, 237)
TOP_ROWS = 100  # the title bar and the toolbar


def top_of(window):
    """The pixels of the window's title bar and toolbar as the screen shows them."""
    x, y, width, _ = window_box(window)
    return capture_box(x, y, width, TOP_ROWS)


def start_button_pixels(pixels):
    return sum(1 for pixel in pixels
               if all(abs(a - b) <= 8 for a, b in zip(pixel, START_BUTTON_BLUE)))


def toolbar_drawn(pixels):
    """The button alone is about 170 x 40 pixels; an undrawn window is one colour."""
    return start_button_pixels(pixels) > 2000 and len(set(pixels)) > 50
