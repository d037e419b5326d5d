"""A small GTK window that offers files for dragging, as a file manager does:
a person (or xdotool) presses on it, moves the pointer onto another window
and releases there.

    drag_source.py X Y FILE...

It opens at (X, Y) and prints "ready" once it is on screen, "sent" each time
it hands the files' addresses to a drop target, and "ended" when a drag ends."""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gio, GLib, Gtk  # noqa: E402

SIZE = 160


def say(text):
    print(text, flush=True)
    return False  # as a timeout callback: once


def main():
    x, y = int(sys.argv[1]), int(sys.argv[2])
    uris = [Gio.File.new_for_path(path).get_uri() for path in sys.argv[3:]]

    window = Gtk.Window(title="vexlo-drag-source")
    window.set_default_size(SIZE, SIZE)
    window.move(x, y)
    window.connect("destroy", Gtk.main_quit)
    source = Gtk.EventBox()
    source.add(Gtk.Label(label="drag me"))
    window.add(source)

    source.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    source.drag_source_add_uri_targets()

    def hand_over(_widget, _context, data, _info, _time):
        data.set_uris(uris)
        say("sent")

    source.connect("drag-data-get", hand_over)
    source.connect("drag-end", lambda *_: say("ended"))
    window.connect("map-event", lambda *_: GLib.timeout_add(200, say, "ready"))
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
