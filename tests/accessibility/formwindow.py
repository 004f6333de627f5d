# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

"""What the scripts that play a scenario on spantree's window through real X
input share: the names a screen reader hears, finding the window on the
accessibility bus, walking its controls, and waiting for its events."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DRAWING = "Рисунок графа"
# The fields by the captions their labels give them, the buttons by theirs.
# A role is matched by its number: its name differs between AT-SPI versions
# (a button is a "push button" in Debian 12's, a "button" in Debian 13's).
CONTROLS = {
    "Edit1": (pyatspi.ROLE_TEXT, "Значение"),
    "Edit2": (pyatspi.ROLE_TEXT, "1ая вершина"),
    "Edit3": (pyatspi.ROLE_TEXT, "2ая вершина"),
    "Edit4": (pyatspi.ROLE_TEXT, "Мин.вес"),
    "Button1": (pyatspi.ROLE_PUSH_BUTTON, "Ввод"),
    "Button2": (pyatspi.ROLE_PUSH_BUTTON, "Алгоритм"),
    "Button3": (pyatspi.ROLE_PUSH_BUTTON, "Вывод"),
}


def role_word(role):
    """A role as words, the same on every AT-SPI version: "push button"."""
    return str(role).removeprefix("ROLE_").lower().replace("_", " ")


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(condition, seconds=10):
    """Pumps the events until condition() holds; False if it never does."""
    for _ in range(seconds * 10):
        pump()
        if condition():
            return True
        time.sleep(0.1)
    return False


def xdotool(*words):
    subprocess.run(["xdotool", *map(str, words)], check=True)


def find_application():
    for _ in range(100):
        for application in pyatspi.Registry.getDesktop(0):
            if application is None:
                continue
            if any(w is not None and w.name == "Form1" for w in application):
                return application
        time.sleep(0.2)
    sys.exit("FAIL: no window Form1 reached the accessibility bus within 20 s")


def below(node):
    """Every accessible below node, but not into a table's cells."""
    for child in node:
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_TABLE:
            yield from below(child)


def replace_text(field, name, text):
    """Types text over the focused field's whole text, and waits until the
    field shows it before anything else is pressed."""
    xdotool("key", "ctrl+a")
    if text:
        xdotool("type", text)
    else:
        xdotool("key", "BackSpace")
    if not wait_for(lambda: field.queryText().getText(0, -1) == text):
        sys.exit(f"FAIL: {name} shows '{field.queryText().getText(0, -1)}', not '{text}'")
