#!/usr/bin/python3
"""Checks the settings window through the desktop's accessibility bus (AT-SPI): the window
is a frame named by its title (and the outline on the desktop is not there at all), the
names a screen reader reads for the fields, the list, the buttons and the arrow buttons,
the label relations, the screen map's description, the placing overlay's name and the
numbers it announces, and the note's change being announced when another program changes
the settings file (OKNO_ATSPI_SETTINGS names it). Run by tests/editor/check_atspi.sh."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


OVERLAY = "Ustawianie okna Tarnel FB myszą"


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


def announces_file_note(left, settings):
    """Types 300 into the left field, lets another program replace the settings file with
    LEFT=20, and waits for the note line's name to change to the note about the file."""
    left.queryEditableText().setTextContents("300")
    heard = []

    def listener(event):
        name = event.source.name or ""
        if name.startswith("Plik się zmienił"):
            heard.append(name)
            pyatspi.Registry.stop()

    def replace_file():
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        with open(settings + ".new", "w") as f:
            f.write("[MAINWINDOW]\nWIDTH=1150\nHEIGHT=900\nLEFT=20\nTOP=0\nSTATE=0\n")
        os.rename(settings + ".new", settings)
        return False

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
    GLib.timeout_add(300, replace_file)
    GLib.timeout_add(5000, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")
    print(f"     heard: {heard[:1]}")
    return heard == ["Plik się zmienił; Twoje wartości inne niż w nim: od lewej"]


def check_placing_overlay(app, check):
    """Alt+M opens the placing overlay: it has a name, and a screen reader is told its
    new description (the window's numbers) when an arrow key moves the window."""
    heard = []

    def listener(event):
        if event.source is not None and event.source.name == OVERLAY:
            # Qt's bridge sends the changed object, not the text: its description is read
            # afresh, past the client's cache.
            event.source.clear_cache()
            heard.append(event.source.description)

    pyatspi.Registry.registerEventListener(listener,
                                           "object:property-change:accessible-description")
    form = subprocess.check_output(["xdotool", "search", "--name",
                                    "^Okno pakietu Tarnel FB$"]).split()[0]
    subprocess.check_call(["xdotool", "windowfocus", "--sync", form, "key", "alt+m"])
    overlays = []
    end = time.time() + 10
    while time.time() < end and not overlays:
        overlays = [n for n in walk(app) if n.name == OVERLAY
                    and n.getState().contains(pyatspi.STATE_SHOWING)]
        time.sleep(0.2)
    check(len(overlays) == 1, f"Alt+M shows the overlay named {OVERLAY!r}")
    if overlays:
        check(overlays[0].description == "1150 × 900, od lewej 0, od góry 0",
              f"the overlay's description: {overlays[0].description!r}")
        end = time.time() + 5
        while time.time() < end and not overlays[0].getState().contains(pyatspi.STATE_ACTIVE):
            time.sleep(0.1)
        check(overlays[0].getState().contains(pyatspi.STATE_ACTIVE), "the overlay is active")
    subprocess.check_call(["xdotool", "key", "Right"])
    moved = "1150 × 900, od lewej 1, od góry 0"
    end = time.time() + 5
    while time.time() < end and moved not in heard:
        # Delivers the events the bus has queued for the listener.
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.1)
    check(moved in heard,
          f"the new numbers are announced after an arrow key: {heard}")
    subprocess.check_call(["xdotool", "key", "Escape"])
    pyatspi.Registry.deregisterEventListener(listener,
                                             "object:property-change:accessible-description")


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
    check(buttons == sorted(["Zamknij", "Zapisz", "Przywróć domyślne", "Ustaw myszą…",
                             "Pobierz z okna Tarnel FB"]),
          f"button names without '&': {buttons}")

    maps = [n for n in nodes if n.name == "Mapa ekranów"]
    check(len(maps) == 1, "the screen map is named 'Mapa ekranów'")
    if maps:
        description = maps[0].description
        check(description.startswith("Okno programu Tarnel FB otworzy się na ekranie"),
              f"the map's description: {description!r}")
        check(not maps[0].getState().contains(pyatspi.STATE_FOCUSABLE),
              "the map takes no focus")

    check_placing_overlay(app, check)

    settings = os.environ.get("OKNO_ATSPI_SETTINGS")
    left = [n for n in texts if n.name == "Od lewej"]
    if settings and left:
        check(announces_file_note(left[0], settings), "the file's note is announced")

    print(f"{len(failures)} failure(s)")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
