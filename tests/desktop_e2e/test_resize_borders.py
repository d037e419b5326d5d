"""The frameless main window resized from its edges with the real pointer
under the window manager: pressed a few pixels inside the right edge, the
bottom edge or the bottom-right corner and dragged, its size follows."""
import time

import pytest

from harness.x11 import drag, wait_for

# The centred 1200×800 window has 100 px of screen below it.
DRAG = 80

# (what is pressed, the press point from the window's top left, how the drag moves)
EDGES = [
    ("right edge", lambda w: (w.width - 2, w.height // 2), (DRAG, 0)),
    ("bottom edge", lambda w: (w.width // 2, w.height - 3), (0, DRAG)),
    ("bottom-right corner", lambda w: (w.width - 2, w.height - 2), (DRAG, DRAG)),
]


def settled(app):
    """The main window once its size has stopped changing."""
    last = app.main_window()
    while True:
        time.sleep(0.3)
        now = app.main_window()
        if (now.width, now.height) == (last.width, last.height):
            return now
        last = now


@pytest.mark.parametrize("edge, press_at, moved", EDGES, ids=[edge for edge, _, _ in EDGES])
def test_dragging_an_edge_resizes_the_window(app, edge, press_at, moved):
    before = app.main_window()
    x, y = press_at(before)
    start = (before.x + x, before.y + y)
    drag(start, (start[0] + moved[0], start[1] + moved[1]), steps=15, pause=0.1)
    wait_for(lambda: (app.main_window().width, app.main_window().height)
             != (before.width, before.height), 10, f"the window to follow the {edge}")
    after = settled(app)
    grown = (after.width - before.width, after.height - before.height)
    # The window manager takes the drag over at the press or a step later.
    for want, got in zip(moved, grown):
        assert (got == 0) if want == 0 else (want * 0.8 <= got <= want), \
            f"{edge}: grew by {grown} for a drag of {moved}"
    assert (after.x, after.y) == (before.x, before.y)
    assert not after.maximized


def test_a_maximized_window_has_no_resize_band(app):
    def bands():
        return app.driver.execute_script(
            "return document.querySelectorAll('[data-resize-edge]').length")
    assert bands() == 8
    app.bridge.invoke("toggle_maximize")
    wait_for(lambda: app.main_window().maximized, 10, "the window to be maximized")
    wait_for(lambda: bands() == 0, 5, "the resize bands to go")
    maximized = app.main_window()
    x, y = maximized.x + maximized.width - 2, maximized.y + maximized.height // 2
    drag((x, y), (x - DRAG, y), steps=10, pause=0.05)
    time.sleep(0.5)
    assert app.main_window().maximized
    app.bridge.invoke("toggle_maximize")
    wait_for(lambda: not app.main_window().maximized, 10, "the window to be restored")
    wait_for(lambda: bands() == 8, 5, "the resize bands to come back")
