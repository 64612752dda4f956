#!/usr/bin/python3
"""Checks the settings window through the desktop's accessibility bus (AT-SPI): the window
is a frame named by its title (and the outline on the desktop is not there at all), the
names a screen reader reads for the fields, the list, the buttons and the arrow buttons,
the label relations, and the screen map's description. Run by tests/editor/check_atspi.sh."""
import os
import sys
import time

import pyatspi


def find_app(name, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"no application {name!r} on the accessibility bus")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def labelled_by(node):
    names = []
    for rel in node.getRelationSet():
        if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [rel.getTarget(i).name for i in range(rel.getNTargets())]
    return names


def main():
    app = find_app("okno_tarnel")
    nodes = list(walk(app))
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    windows = [(w.getRole(), w.name) for w in app if w is not None]
    check(windows == [(pyatspi.ROLE_FRAME, "Okno pakietu Tarnel FB")],
          f"the application's one window is a frame named by its title: {windows}")

    outline = int(os.environ.get("OKNO_OUTLINE_WINDOWS", "0"))
    check(outline == 4, f"the outline's four windows are on the desktop meanwhile: {outline}")

    texts = [n for n in nodes if n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON,
                                                pyatspi.ROLE_ENTRY)]
    for caption in ["Szerokość", "Wysokość", "Od lewej", "Od  góry"]:
        field = [n for n in texts if n.name == caption]
        check(len(field) == 1, f"a field named {caption!r}")
        if field:
            check(caption in labelled_by(field[0]), f"{caption!r} is labelled by its caption")
            arrows = [c.name for c in field[0]
                      if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            check(arrows == ["Zwiększ", "Zmniejsz"], f"{caption!r} arrows named {arrows}")

    combos = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
    check(len(combos) == 1 and labelled_by(combos[0]) == ["Stan okna"],
          "the state list is labelled by 'Stan okna'")

    buttons = sorted(n.name for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                     and n.getState().contains(pyatspi.STATE_SHOWING)
                     and n.parent.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY))
    check(buttons == sorted(["Zamknij", "Zapisz", "Przywróć domyślne"]),
          f"button names without '&': {buttons}")

    maps = [n for n in nodes if n.name == "Mapa ekranów"]
    check(len(maps) == 1, "the screen map is named 'Mapa ekranów'")
    if maps:
        description = maps[0].description
        check(description.startswith("Okno programu Tarnel FB otworzy się na ekranie"),
              f"the map's description: {description!r}")
        check(not maps[0].getState().contains(pyatspi.STATE_FOCUSABLE),
              "the map takes no focus")

    print(f"{len(failures)} failure(s)")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
