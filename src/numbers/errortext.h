// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// The text of an error as the user reads it: a "." is appended unless the
// text is empty or its last byte is "." or lower (so ".", "!", ",", ")" and
// " " get none). Every front-end's error box shows this text.
std::string WithFullStop(const std::string& text);
