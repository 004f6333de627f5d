# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

"""What Orca said, read from its debug log (tools/xsession.sh, start_orca):
each utterance is one line "SPEECH OUTPUT: 'words'", followed by the voice
it would be said in. A test marks the log before each step and, after it,
waits until Orca has said what the step should make it say."""

import re
import time

UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?(?:\{[^{}]*\})?$")


class OrcaLog:
    def __init__(self, path):
        self.path = path

    def mark(self):
        """Where the log ends now: what Orca says next comes after it."""
        with open(self.path, "rb") as log:
            return log.seek(0, 2)

    def said(self, since, until=None):
        """The utterances between two marks, in order."""
        with open(self.path, "rb") as log:
            log.seek(since)
            text = log.read(None if until is None else until - since).decode("utf-8", "replace")
        return [match.group(1) for line in text.splitlines() if (match := UTTERANCE.search(line))]

    def wait_until_said(self, since, words, seconds=60, then=None):
        """Waits until an utterance after since contains each of words; calls
        then() between looks (to pump a main loop). True if Orca said them.
        Orca can lag many seconds behind on a busy machine, hence the wait."""
        deadline = time.monotonic() + seconds
        while True:
            heard = " ".join(self.said(since))
            if all(word in heard for word in words):
                return True
            if time.monotonic() > deadline:
                return False
            if then is not None:
                then()
            time.sleep(0.1)


    def wait_until_focus(self, since, name, seconds=60):
        """Waits until Orca has moved its own idea of the focus (its locus of
        focus) to the object called name; Orca says nothing of an empty field
        that its caret reached before the focus did. True if it did."""
        focus = re.compile(r"locusOfFocus: \[[^]|]* \| " + re.escape(name) + r"\]")
        deadline = time.monotonic() + seconds
        while True:
            with open(self.path, "rb") as log:
                log.seek(since)
                if focus.search(log.read().decode("utf-8", "replace")):
                    return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.1)


def report(steps):
    """Each step's name and what Orca said during it, for a failure's message."""
    lines = []
    for name, utterances in steps:
        lines.append(f"  {name}:")
        lines.extend(f"      '{utterance}'" for utterance in utterances or ["(nothing)"])
    return "\n".join(lines)
