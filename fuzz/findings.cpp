// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "findings.h"

#include <cstdio>
#include <cstdlib>

// Makes arbitrary bytes printable for a report, trims a message to what a C string can hold, and
// ends the process once the report is on stderr.
std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a literal \x41 in the text prints as \x5Cx41 and
        // cannot pass for an escaped byte.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            escaped += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            escaped += hex;
        }
    }
    return escaped;
}

std::string AsWhatCarries(const std::string& message)
{
    return message.substr(0, message.find('\0'));
}

void Finding(const std::string& what)
{
    std::fprintf(stderr, "\n== FINDING: %s\n", what.c_str());
    std::abort();
}
