// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "numbers/numbersettings.h"

#include <cstdlib>

namespace {

std::string_view Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

NumberSettings& NumberSettings::Instance()
{
    static NumberSettings settings;
    return settings;
}

char NumberSettings::SeparatorFor(std::string_view lcAll, std::string_view lcNumeric, std::string_view lang)
{
    std::string_view locale = lang;
    if (!lcAll.empty())
        locale = lcAll;
    else if (!lcNumeric.empty())
        locale = lcNumeric;
    // Russian writes a decimal comma; every other locale the program meets
    // is taken to use a full stop.
    return locale.starts_with("ru") ? ',' : '.';
}

char NumberSettings::SeparatorFromEnvironment()
{
    return SeparatorFor(Variable("LC_ALL"), Variable("LC_NUMERIC"), Variable("LANG"));
}
