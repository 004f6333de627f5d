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
CONTROLS = {
    "Edit1": ("text", "Значение"),
    "Edit2": ("text", "1ая вершина"),
    "Edit3": ("text", "2ая вершина"),
    "Edit4": ("text", "Мин.вес"),
    "Button1": ("push button", "Ввод"),
    "Button2": ("push button", "Алгоритм"),
    "Button3": ("push button", "Вывод"),
}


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
        if child.getRoleName() != "table":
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
