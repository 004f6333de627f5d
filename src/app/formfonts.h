// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

// The form's stored font is a Windows bitmap face; this maps it to the
// nearest outline faces. The mapping holds for the whole process, so it is
// made once at start-up, before the window is made: by the program and by
// every tool and test that makes the window, so that all draw in one font.
void SubstituteFormFonts();
