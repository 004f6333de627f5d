# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

"""Reads the page's grid through AT-SPI, as a screen reader does, from the
browser whose application name holds ARGV[1]: prints, as JSON, each table's
object attributes and, for each of its rows, the row's attributes and its
cells' names. Waits up to 20 s for the browser. Exits 1 when none is found,
and 3 when a node it walks to is gone by the time it is asked (the browser
rebuilt that part of its tree meanwhile, as it does while the grid scrolls)."""

import json
import sys
import time

import pyatspi
from gi.repository import GLib

CHANGED_WHILE_READ = 3


def attributes(node):
    return dict(pair.split(":", 1) for pair in node.getAttributes() if ":" in pair)


# Roles by number: their names differ between AT-SPI versions.
def tables(node):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_TABLE:
            yield child
        else:
            yield from tables(child)


def heard(table):
    rows = []
    for row in table:
        if row is not None and row.getRole() == pyatspi.ROLE_TABLE_ROW:
            rows.append({"attributes": attributes(row), "cells": [cell.name for cell in row if cell is not None]})
    return {"attributes": attributes(table), "rows": rows}


def main():
    for _ in range(100):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and sys.argv[1] in (application.name or "").lower():
                try:
                    print(json.dumps([heard(table) for table in tables(application)]))
                except GLib.GError as error:
                    if "does not exist" not in str(error):
                        raise
                    sys.exit(CHANGED_WHILE_READ)
                return
        time.sleep(0.2)
    sys.exit(f"FAIL: no application named like {sys.argv[1]} reached the accessibility bus within 20 s")


main()
