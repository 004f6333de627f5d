// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "eventscript.h"

// Plays a script on a fresh window with real mouse and key events, and after
// every action checks what must hold whatever the user does: the handler ran
// to its end, at most 100 vertices, a pick log within its capacity naming
// only placed vertices in rounds from 1, a finite total, and no error but the
// one the action must raise ("Ввод" against the conversion references). A
// breach is a Finding. Needs a QApplication.
void PlayAndCheck(const EventScript& script);
