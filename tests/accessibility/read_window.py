# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

"""Reads spantree's window through AT-SPI, as a screen reader does, and checks
that every field, button and table has a name, and each field its caption.
Waits up to 20 s for the window. Exits 1 with what it heard when a check fails."""

import sys
import time

import pyatspi

# What each control should be called, found by its role and how far its top
# edge lies below the window's (no two controls of a role share a row).
EXPECTED = [
    ("text", 32, "1ая вершина"),
    ("text", 64, "2ая вершина"),
    ("text", 96, "Значение"),
    ("text", 232, "Мин.вес"),
    ("push button", 144, "Ввод"),
    ("push button", 192, "Алгоритм"),
    ("push button", 272, "Вывод"),
    ("table", 320, "Список рёбер"),
    ("filler", 16, "Рисунок графа"),
]
# The roles a user fills in, presses or reads row by row: none may be unnamed.
MUST_BE_NAMED = {"text", "push button", "table"}


def find_window():
    for _ in range(100):
        for application in pyatspi.Registry.getDesktop(0):
            if application is None:
                continue
            for window in application:
                if window is not None and window.name == "Form1":
                    return window
        time.sleep(0.2)
    sys.exit("FAIL: no window Form1 reached the accessibility bus within 20 s")


def controls(node):
    """Every accessible below node, depth first, tables not entered (their cells are data)."""
    for child in node:
        if child is None:
            continue
        yield child
        if child.getRoleName() != "table":
            yield from controls(child)


def main():
    window = find_window()
    top = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y
    heard = []
    for control in controls(window):
        extents = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        heard.append((control.getRoleName(), extents.y - top, control.name))
    report = "\n".join(f"  {role} at y={y}: '{name}'" for role, y, name in heard)

    failures = [f"unnamed {role} at y={y}" for role, y, name in heard if role in MUST_BE_NAMED and not name]
    for role, y, name in EXPECTED:
        found = [n for r, top, n in heard if r == role and top == y]
        if found != [name]:
            failures.append(f"the {role} at y={y} is heard as {found}, not ['{name}']")
    if failures:
        sys.exit("FAIL: " + "; ".join(failures) + "\nThe screen reader hears:\n" + report)
    print("PASS: the screen reader hears:\n" + report)


main()
