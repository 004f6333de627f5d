// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

// How numbers are written and read as text: the decimal separator of the
// user's locale. One instance serves the whole program; tests and the
// scenario runner may set the separator directly.
class NumberSettings {
public:
    static NumberSettings& Instance();

    // The first non-empty of LC_ALL, LC_NUMERIC and LANG names the locale.
    static char SeparatorFor(std::string_view lcAll, std::string_view lcNumeric, std::string_view lang);
    static char SeparatorFromEnvironment();

    char DecimalSeparator = SeparatorFromEnvironment();
};
