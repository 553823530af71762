#!/usr/bin/python3
"""What a screen reader is told about the player, read through AT-SPI.

    a11y-probe.py unnamed          controls without a name, one a line; none: nothing
    a11y-probe.py has ROLE NAME    exit 0 when a shown object of the role has the name
                                   (a NAME ending in * matches names beginning so)
    a11y-probe.py board            the board's name and description, then each of its
                                   items as ROLE: NAME and, below, where it is on the
                                   screen
    a11y-probe.py press ROLE NAME  does the first action of that object (a click)
    a11y-probe.py state ROLE NAME STATE
                                   exit 0 when that object is in the state (checked,
                                   focused, ...)
"""
import sys

import pyatspi

APPLICATION = "Jigsaws"
# Roles of the things a person operates or reads; each needs a name.
CONTROLS = {
    "push button", "check box", "radio button", "toggle button", "menu item",
    "check menu item", "radio menu item", "text", "combo box", "spin button",
    "slider", "list item", "page tab", "icon", "image", "list", "dialog",
}


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APPLICATION:
            return app
    sys.exit(f"no application {APPLICATION} on the accessibility bus")


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(role, name):
    """A NAME ending in * matches every name that begins with the rest."""
    for node in walk(application()):
        matches = node.name.startswith(name[:-1]) if name.endswith("*") else node.name == name
        if node.getRoleName() == role and matches and showing(node):
            return node
    return None


def main(args):
    if args[0] == "unnamed":
        for node in walk(application()):
            role = node.getRoleName()
            # Menu items are named whether their menu is open or not.
            if role in CONTROLS and not node.name.strip() and (showing(node) or "menu" in role):
                parent = node.parent.name if node.parent is not None else ""
                print(f"{role} in '{parent}'")
        return 0
    if args[0] == "has":
        return 0 if find(args[1], args[2]) is not None else 1
    if args[0] == "board":
        board = find("list", "Puzzle board")
        if board is None:
            return 1
        print(f"{board.name}: {board.description}")
        for i in range(board.childCount):
            item = board.getChildAtIndex(i)
            box = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(f"{item.getRoleName()}: {item.name}")
            print(f"  at {box.x},{box.y} {box.width}x{box.height}")
        return 0
    if args[0] == "press":
        node = find(args[1], args[2])
        if node is None:
            return 1
        node.queryAction().doAction(0)
        return 0
    if args[0] == "state":
        node = find(args[1], args[2])
        wanted = getattr(pyatspi, "STATE_" + args[3].upper())
        return 0 if node is not None and node.getState().contains(wanted) else 1
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
