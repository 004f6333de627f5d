# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

"""Reads spantree's window through AT-SPI, as a screen reader does, and checks
that every field, button and table has a name, and each field its caption.
The program may still be starting when this starts: until the window is on
the accessibility bus, a call may fail or a reading come out short, so it
reads again until the checks pass or 20 s are up. Then it exits 1 with what
it last heard: the controls, the applications on the bus, or the error."""

import sys
import time

import pyatspi

from formwindow import below, role_word

# What each control should be called, found by its role and how far its top
# edge lies below the window's (no two controls of a role share a row).
EXPECTED = [
    (pyatspi.ROLE_TEXT, 32, "1ая вершина"),
    (pyatspi.ROLE_TEXT, 64, "2ая вершина"),
    (pyatspi.ROLE_TEXT, 96, "Значение"),
    (pyatspi.ROLE_TEXT, 232, "Мин.вес"),
    (pyatspi.ROLE_PUSH_BUTTON, 144, "Ввод"),
    (pyatspi.ROLE_PUSH_BUTTON, 192, "Алгоритм"),
    (pyatspi.ROLE_PUSH_BUTTON, 272, "Вывод"),
    (pyatspi.ROLE_TABLE, 320, "Список рёбер"),
    (pyatspi.ROLE_FILLER, 16, "Рисунок графа"),
]
# The roles a user fills in, presses or reads row by row: none may be unnamed.
MUST_BE_NAMED = {pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TABLE}


def find_window():
    """The window Form1, or None and the windows of each application on the bus."""
    seen = []
    for application in pyatspi.Registry.getDesktop(0):
        if application is None:
            continue
        windows = [window.name for window in application if window is not None]
        if "Form1" in windows:
            return next(window for window in application if window is not None and window.name == "Form1"), seen
        seen.append(f"{application.name} {windows}")
    return None, seen


def read(window, heard):
    """Appends (role, top edge below the window's, name) of each control to heard."""
    top = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y
    for control in below(window):
        extents = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        heard.append((control.getRole(), extents.y - top, control.name))


def failures_in(heard):
    failures = [f"unnamed {role_word(role)} at y={y}" for role, y, name in heard if role in MUST_BE_NAMED and not name]
    for role, y, name in EXPECTED:
        found = [n for r, top, n in heard if r == role and top == y]
        if found != [name]:
            failures.append(f"the {role_word(role)} at y={y} is heard as {found}, not ['{name}']")
    return failures


def report(heard):
    return "\n".join(f"  {role_word(role)} at y={y}: '{name}'" for role, y, name in heard) or "  nothing"


def main():
    deadline = time.monotonic() + 20
    readings = 0
    while True:
        readings += 1
        heard = []
        try:
            window, seen = find_window()
            if window is None:
                last = "no window Form1 on the accessibility bus; its applications: " + ("; ".join(seen) or "none")
            else:
                read(window, heard)
                failures = failures_in(heard)
                if not failures:
                    print(f"PASS (reading {readings}): the screen reader hears:\n" + report(heard))
                    return
                last = "; ".join(failures) + "\nThe screen reader hears:\n" + report(heard)
        except Exception as error:  # a call into a program still starting, or gone
            last = f"reading failed: {type(error).__name__}: {error}\nHeard before that:\n" + report(heard)
        if time.monotonic() > deadline:
            sys.exit(f"FAIL after {readings} readings in 20 s: {last}")
        time.sleep(0.2)


main()
