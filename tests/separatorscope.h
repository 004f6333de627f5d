// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "numbers/numbersettings.h"

// Sets the decimal separator for one test and puts the old one back.
class SeparatorScope {
public:
    explicit SeparatorScope(char separator) { NumberSettings::Instance().DecimalSeparator = separator; }
    ~SeparatorScope() { NumberSettings::Instance().DecimalSeparator = saved_; }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    char saved_ = NumberSettings::Instance().DecimalSeparator;
};
