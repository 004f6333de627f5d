# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

"""Plays a scenario on spantree's window through real X input (xdotool) and,
at each "told" line, reads the drawing area's description through AT-SPI, as
a screen reader does; it must be the next "told" line of the scenario's
expected output, and each press must have announced its sentence once as an
accessible-description change, even when it is the sentence before again. Other lines of the expected output are the
scenario runner's business. Usage: narration.py SCENARIO.scn
Exits 1 with what it heard when a check fails."""

import sys

import pyatspi

from formwindow import (CONTROLS, DRAWING, below, find_application, pump, replace_text, wait_for,
                        xdotool)

announced = []


def on_description(event):
    # Qt names the object whose description changed, not the new text.
    if event.source is not None and event.source.name == DRAWING:
        announced.append(event.source.description)


def centre(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def other_windows(application):
    return [w for w in application if w is not None and w.name != "Form1"]


def pressed(application, drawing, count_before):
    """Waits for the press's handler: it announces one sentence. A handler
    that ended in an error tells so and opens the error box, which Return
    closes, as a user would before going on."""
    if not wait_for(lambda: len(announced) > count_before):
        sys.exit("FAIL: a press announced nothing within 10 s")
    if drawing.description.startswith("Ошибка"):
        if not wait_for(lambda: other_windows(application)):
            sys.exit("FAIL: no error box opened")
        xdotool("key", "Return")
        if not wait_for(lambda: not other_windows(application)):
            sys.exit("FAIL: the error box did not close")


def main():
    scenario = sys.argv[1]
    with open(scenario[: -len(".scn")] + ".expected", encoding="utf-8") as lines:
        expected = [line[len("told "):].strip()[1:-1] for line in lines if line.startswith("told ")]
    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
    application = find_application()
    window = next(w for w in application if w is not None and w.name == "Form1")
    controls = list(below(window))
    drawing = next(c for c in controls if c.name == DRAWING)
    by_name = {
        key: next(c for c in controls if c.getRole() == role and c.name == name)
        for key, (role, name) in CONTROLS.items()
    }
    origin = drawing.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    heard = []
    failures = []
    with open(scenario, encoding="utf-8") as lines:
        steps = lines.readlines()
    for line in steps:
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "click":
            count = len(announced)
            xdotool("mousemove", origin.x + int(words[1]), origin.y + int(words[2]), "click", "1")
            pressed(application, drawing, count)
        elif words[0] == "text":
            field = by_name[words[1]]
            text = line.rstrip("\n").split(" ", 2)[2] if len(words) > 2 else ""
            xdotool("mousemove", *centre(field), "click", "1")
            replace_text(field, words[1], text)
        elif words[0] == "press":
            count = len(announced)
            xdotool("mousemove", *centre(by_name[words[1]]), "click", "1")
            pressed(application, drawing, count)
        elif words[0] == "told":
            want = expected[len(heard)]
            heard.append(drawing.description)
            if heard[-1] != want:
                failures.append(f"told {len(heard)}: heard '{heard[-1]}', not '{want}'")
            elif want and want not in announced:
                failures.append(f"told {len(heard)}: '{want}' was never announced")
    # One announcement per press, a sentence equal to the one before included.
    presses = sum(1 for line in steps if line.split()[:1] in (["click"], ["press"]))
    pump()
    if len(announced) != presses:
        failures.append(f"{len(announced)} announcements for {presses} presses")
    if len(heard) != len(expected):
        failures.append(f"{len(heard)} sentences heard, {len(expected)} expected")
    report = "\n".join(f"  {sentence}" for sentence in heard)
    if failures:
        sys.exit("FAIL: " + "; ".join(failures) + "\nThe screen reader heard:\n" + report)
    print("PASS: the screen reader heard:\n" + report)


main()
