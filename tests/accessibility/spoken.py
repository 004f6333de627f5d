# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

"""What Orca said, read from its debug log (tools/xsession.sh, start_orca):
each utterance is one line "SPEECH OUTPUT: 'words'", followed by the voice
it would be said in, right after the words (Orca 43) or after a space (Orca
48, and Orca 43 for an echoed key), or None. A test marks the log before
each step and, after it, waits until Orca has said what the step should make
it say."""

import re
import time

UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)' ?(?: voice=\w+)?(?:\{[^{}]*\}|None)?$")


def focus_pattern(name):
    """Orca's report that its locus of focus is on the object called name:
    "locusOfFocus: [role | name]" in Orca 43's log, "Locus of focus is
    [role: 'name']" or "Changing locus of focus from ... to [role: 'name']"
    in Orca 48's."""
    name = re.escape(name)
    return re.compile(rf"locusOfFocus: \[[^]|]* \| {name}\]"
                      rf"|(?:Locus of focus is|Changing locus of focus from .* to) \[[^]:]*: '{name}'\]")


def apart_from_notifications(said):
    """Utterances split into what Orca said of notifications and the rest.
    It says a notification as "notification WORDS" in one utterance (Orca 43)
    or as "notification" and then "WORDS" (Orca 48)."""
    notified, rest = [], []
    after_word = False
    for utterance in said:
        if after_word:
            notified.append(utterance)
        elif utterance.startswith("notification "):
            notified.append(utterance[len("notification "):])
        elif utterance != "notification":
            rest.append(utterance)
        after_word = utterance == "notification"
    return notified, rest


class OrcaLog:
    def __init__(self, path):
        self.path = path

    def mark(self):
        """Where the log ends now: what Orca says next comes after it."""
        with open(self.path, "rb") as log:
            return log.seek(0, 2)

    def read(self, since, until=None):
        with open(self.path, "rb") as log:
            log.seek(since)
            return log.read(None if until is None else until - since).decode("utf-8", "replace")

    def spoken(self, since, until=None):
        """The utterances between two marks, in order, each with the mark
        just after its line."""
        at, found = since, []
        for line in self.read(since, until).splitlines(keepends=True):
            at += len(line.encode("utf-8"))
            if match := UTTERANCE.search(line.rstrip("\n")):
                found.append((match.group(1), at))
        return found

    def said(self, since, until=None):
        """The utterances between two marks, in order."""
        return [words for words, _ in self.spoken(since, until)]

    def where_said(self, since, words):
        """The mark by which each of words had been said since since, or None."""
        heard = ""
        for utterance, at in self.spoken(since):
            heard += " " + utterance
            if all(word in heard for word in words):
                return at
        return None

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
        focus = focus_pattern(name)
        deadline = time.monotonic() + seconds
        while True:
            with open(self.path, "rb") as log:
                log.seek(since)
                if focus.search(log.read().decode("utf-8", "replace")):
                    return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.1)


RAW_LINES = 400  # of a failed step's log, the last ones


class Steps:
    """The steps of a test, each printed as it ends, so that a test killed
    on a timeout has told what it heard so far: what Orca said during it,
    and the raw lines of Orca's log if a check missed. A miss names the words
    it waited for, so that the end can tell late speech from none."""

    def __init__(self, log):
        self.log = log
        self.steps = []  # [name, since, until, [(what, words)]]

    def start(self, name):
        self.finish()
        self.steps.append([name, self.log.mark(), None, []])
        return self.steps[-1][1]

    def miss(self, what, words=None):
        self.steps[-1][3].append((what, words))

    def finish(self):
        if not self.steps or self.steps[-1][2] is not None:
            return
        step = self.steps[-1]
        name, since, _, misses = step
        step[2] = until = self.log.mark()
        lines = [f"{name}:"] + [f"    '{words}'" for words in self.log.said(since, until) or ["(nothing)"]]
        lines += [f"  MISSED: {what}" for what, _ in misses]
        if misses:
            raw = [line for line in self.log.read(since, until).splitlines() if line]
            left = f", the last {RAW_LINES}" if len(raw) > RAW_LINES else ""
            lines.append(f"  Orca's log during this step ({len(raw)} lines{left}):")
            lines += [f"  | {line}" for line in raw[-RAW_LINES:]]
        print("\n".join(lines), flush=True)

    def failures(self):
        """Each miss, and whether what it waited for came late (in which step) or never."""
        self.finish()
        found = []
        for name, since, _, misses in self.steps:
            for what, words in misses:
                if not words:
                    found.append(f"{name}: {what}")
                    continue
                at = self.log.where_said(since, words)
                late = next((s[0] for s in self.steps if s[1] < at <= s[2]), "the end") if at is not None else None
                found.append(f"{name}: {what}" + (", never said" if at is None else f", said late, during '{late}'"))
        return found
