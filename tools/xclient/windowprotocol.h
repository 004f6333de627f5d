// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <X11/Xlib.h>

// Sends WINDOW a WM_PROTOCOLS client message for PROTOCOL ("WM_DELETE_WINDOW",
// "_NET_WM_PING"), as a window manager does, and flushes it. Returns whether
// the X server took the message.
bool SendWindowProtocol(Display* display, Window window, const char* protocol);
