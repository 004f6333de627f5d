// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A fuzz input read as what a user does to the window. Every byte string is
// a valid script, and a readable one can be written by hand:
//
//   byte 0        decimal separator: bit 1 set '.', clear ','
//   c X Y         left click on the drawing area at (X, Y) scaled from bytes;
//   r/m/s X Y     the same with the right or middle button, or with Shift
//   C N S         N % 40 + 1 clicks at points drawn from seed S
//   1/2/3 T... ;  type T into Edit1/2/3 (after clearing it), up to ';'
//   E A V         press "Ввод", "Алгоритм", "Вывод"
//
// Any other byte stands for one of these by its value. Text bytes outside
// the field alphabet are mapped into it. Clicks past the 120th are dropped,
// and a script holds at most MaxActions actions.
struct Action {
    enum class Kind { Click, Type, Press };
    enum class Mouse { Left, Right, Middle, ShiftLeft };

    Kind kind = Kind::Click;
    Mouse mouse = Mouse::Left; // Click
    int x = 0; // Click, within the drawing area
    int y = 0;
    int target = 1; // Type: Edit1..3; Press: Button1..3
    std::string text; // Type

    std::string Describe() const;
};

struct EventScript {
    char separator = '.';
    std::vector<Action> actions;
};

inline constexpr int DrawingWidth = 705;
inline constexpr int DrawingHeight = 481;
inline constexpr int MaxClicks = 120;
inline constexpr std::size_t MaxActions = 400;
inline constexpr std::size_t MaxTextLength = 16;

// What a field can be given: digits, signs, both separators, the hex
// prefixes, a blank and a few letters, hex digits and exponents among them.
inline constexpr char FieldAlphabet[] = "0123456789+-.,$xX eEaAbfFz";

EventScript DecodeEvents(const std::uint8_t* data, std::size_t size);
