#!/usr/bin/python3
"""Reads a program's accessibility tree over AT-SPI, presses its buttons and
listens for its text changes, for the end-to-end tests.

Usage:
  atspi.py tree <pid>             every object, one a line: depth, role, name,
                                  "showing" or "hidden", and its actions
  atspi.py text <pid> <name>      the text of the showing object of that name
  atspi.py press <pid> <name>     runs the first action of the showing object
  atspi.py listen <pid> <name> <seconds>
                                  prints "ready", then each text inserted into
                                  the object of that name, until the time ends
Exits 3 when the program is not on the bus or the object is not found.
"""
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The interface calls on an object are the ones this Debian's bindings offer.
warnings.simplefilter("ignore", DeprecationWarning)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    sys.exit(3)


def walk(obj, depth=0):
    yield depth, obj
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def showing(obj):
    return obj.get_state_set().contains(Atspi.StateType.SHOWING)


def actions(obj):
    if "Action" not in obj.get_interfaces():
        return []
    return [Atspi.Action.get_action_name(obj, i) for i in range(Atspi.Action.get_n_actions(obj))]


def find(app, name):
    for _, obj in walk(app):
        if obj.get_name() == name and showing(obj):
            return obj
    sys.exit(3)


def main(argv):
    command, pid = argv[1], int(argv[2])
    app = application(pid)
    if command == "tree":
        for depth, obj in walk(app):
            print("%d|%s|%s|%s|%s" % (depth, obj.get_role_name(), obj.get_name(),
                                      "showing" if showing(obj) else "hidden", ",".join(actions(obj))))
    elif command == "text":
        obj = find(app, argv[3])
        if "Text" not in obj.get_interfaces():
            sys.exit(3)
        print(Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj)))
    elif command == "press":
        Atspi.Action.do_action(find(app, argv[3]), 0)
    elif command == "listen":
        target = find(app, argv[3])
        loop = GLib.MainLoop()

        def on_insert(event):
            if event.source == target:
                print(event.any_data, flush=True)

        listener = Atspi.EventListener.new(on_insert)
        listener.register("object:text-changed:insert")
        print("ready", flush=True)
        GLib.timeout_add(int(float(argv[4]) * 1000), loop.quit)
        loop.run()


if __name__ == "__main__":
    main(sys.argv)
