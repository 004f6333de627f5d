# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

"""Plays a scenario on spantree's window while Orca runs, as a user would:
the drawing area clicked with the mouse, the fields and buttons reached with
Tab, text typed and buttons pressed with Space. After each press it reads the
sentence the press set (the drawing area's description) and waits until
Orca has said it; it must be said once in that step. A press that ends in an
error opens the error box, which Orca must say with its text and the
sentence, once; Return closes it. At the end "Мин.вес" must show 11.
Prints each step as it ends with what Orca said during it (and Orca's raw
log of a step whose check missed); exits 1 with each miss, late or never
said, when a check fails. Usage: orca_window.py SCENARIO.scn ORCA-LOG"""

import sys

import pyatspi

from formwindow import (CONTROLS, DRAWING, below, find_application, pump, replace_text, wait_for,
                        xdotool)
from spoken import OrcaLog, Steps, apart_from_notifications

told = []  # each press's sentence, as the drawing area's description changes


def on_description(event):
    if event.source is not None and event.source.name == DRAWING:
        told.append(event.source.description)


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


# The window's Tab order; Tab or Shift+Tab goes the shorter way round.
ORDER = ["Edit1", "Button1", "Button2", "Edit2", "Edit3", "Button3", "Edit4"]


def tab_to(controls, key, log):
    """Tab until the control has the focus, as a keyboard user goes round,
    each Tab once Orca has followed the focus: on a busy machine Orca runs
    behind the keys, and each step's speech must be its own."""
    control = controls[key]
    for _ in range(len(ORDER) + 2):
        if focused(control):
            return
        at = next((k for k in ORDER if focused(controls[k])), ORDER[0])
        since = log.mark()
        xdotool("key", "Tab" if ORDER.index(key) > ORDER.index(at) else "shift+Tab")
        if not wait_for(lambda: not focused(controls[at])):
            sys.exit(f"FAIL: Tab did not leave {at}")
        now = next((controls[k] for k in ORDER if focused(controls[k])), None)
        if now is not None and not log.wait_until_focus(since, now.name):
            sys.exit(f"FAIL: Orca did not follow the focus to '{now.name}'")
    sys.exit(f"FAIL: Tab never reached {key}")


class Road:
    def __init__(self, application, log):
        self.application = application
        self.window = next(w for w in application if w is not None and w.name == "Form1")
        controls = list(below(self.window))
        self.drawing = next(c for c in controls if c.name == DRAWING)
        self.controls = {
            key: next(c for c in controls if c.getRole() == role and c.name == name)
            for key, (role, name) in CONTROLS.items()
        }
        self.log = log
        self.steps = Steps(log)

    def other_windows(self):
        return [w for w in self.application if w is not None and w.name != "Form1"]

    def press(self, name, act):
        count = len(told)
        since = self.steps.start(name)
        act()
        if not wait_for(lambda: len(told) > count):
            self.steps.miss("the press set no sentence within 10 s")
            return
        sentence = told[-1]
        if sentence.startswith("Ошибка"):
            self.error_box(sentence, since)
            return
        if not self.log.wait_until_said(since, [sentence], then=pump):
            self.steps.miss(f"Orca did not say '{sentence}'", [sentence])
        # Orca says the sentence once: a second time would come with this step still going.
        spoken = sum(utterance.count(sentence) for utterance in self.log.said(since))
        if spoken > 1:
            self.steps.miss(f"Orca said '{sentence}' {spoken} times")

    def error_box(self, sentence, since):
        """The box must be said with its text and then the sentence, which
        its label's name carries unseen after the text: the sentence said
        as it opened, the drawing area's notification, may be cut short by
        the new window. Each is said once with the box; the notification
        says the sentence at most once more, before the box or, since Orca
        48 may say the box first, after it."""
        if not wait_for(self.other_windows):
            self.steps.miss("no error box opened")
            return
        box = self.other_windows()[0]
        labels = [c.name for c in below(box) if c.getRole() == pyatspi.ROLE_LABEL and c.name]
        texts = [name[: -len(sentence)].strip() for name in labels if name.endswith(" " + sentence)]
        texts = [text for text in texts if text]
        words = [box.name, *texts, sentence]

        def elsewhere_and_with_box():
            said = self.log.said(since)
            start = next((i for i, utterance in enumerate(said) if box.name in utterance), len(said))
            notified, with_box = apart_from_notifications(said[start:])
            return " ".join(said[:start] + notified), " ".join(with_box)

        def said_with_box():
            with_box = elsewhere_and_with_box()[1]
            return box.name in with_box and all(f"{text} {sentence}" in with_box for text in texts)

        if not texts:
            self.steps.miss(f"the error box's labels {labels} do not carry a text and then '{sentence}'")
        elif not wait_for(said_with_box, seconds=60):
            self.steps.miss(f"Orca did not say the error box '{box.name}' with {words[1:]}", words)
        else:
            elsewhere, with_box = elsewhere_and_with_box()
            for word in words[1:]:
                if with_box.count(word) != 1:
                    self.steps.miss(f"Orca said '{word}' {with_box.count(word)} times with the box")
            if elsewhere.count(sentence) > 1:
                self.steps.miss(f"Orca said '{sentence}' {elsewhere.count(sentence)} times besides the box")
        xdotool("key", "Return")
        if not wait_for(lambda: not self.other_windows()):
            sys.exit(f"FAIL: {self.steps.steps[-1][0]}: the error box did not close")

    def play(self, steps):
        origin = self.drawing.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        for line in steps:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "click":
                x, y = int(words[1]), int(words[2])
                self.press(line.strip(), lambda: xdotool("mousemove", origin.x + x, origin.y + y, "click", "1"))
            elif words[0] == "text":
                field = self.controls[words[1]]
                text = line.rstrip("\n").split(" ", 2)[2] if len(words) > 2 else ""
                self.steps.start(line.strip())
                tab_to(self.controls, words[1], self.log)
                replace_text(field, words[1], text)
            elif words[0] == "press":
                self.press(line.strip(), lambda: (tab_to(self.controls, words[1], self.log), xdotool("key", "space")))


def main():
    scenario, log_path = sys.argv[1], sys.argv[2]
    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
    road = Road(find_application(), OrcaLog(log_path))
    with open(scenario, encoding="utf-8") as lines:
        try:
            road.play(lines.readlines())
        finally:  # a step that gave up still tells what Orca said during it
            road.steps.finish()
    total = road.controls["Edit4"].queryText().getText(0, -1)
    failures = road.steps.failures()
    if total != "11":
        failures.append(f"Мин.вес shows '{total}', not 11")
    if failures:
        sys.exit("FAIL: " + "\n  ".join(failures) + "\n(each step above, as it ended)")
    print("PASS")


main()
