// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "app/commandline.h"

#include <string_view>

#include "app/release.h"

namespace {

// Holds the help text and answers the options that need no window. The first version or help
// option found prints to the given stream and yields exit status 0; with no match the result is
// empty, which tells the caller to go on.
constexpr std::string_view kUsage = R"(Usage: spantree [OPTION]

Opens a window to draw a weighted graph and work through its minimum
spanning tree: click to place numbered vertices, type edges, press
"Алгоритм" for the total weight and "Вывод" to see the picks round by round.

Options:
  -h, --help     print this help and exit
      --version  print the version and exit

The decimal separator follows LC_ALL, LC_NUMERIC or LANG. See spantree(1).
)";

} // namespace

std::optional<int> AnswerCommandLine(std::span<char* const> arguments, std::FILE* out)
{
    // argv[0] is the program's name, not an option.
    for (const char* argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
        const std::string_view option(argument);
        // Only whole arguments match, and the first match wins: --help --version prints the help
        // alone.
        if (option == "--version") {
            std::fprintf(out, "spantree %s\n", kSpantreeVersion);
            return 0;
        }
        if (option == "--help" || option == "-h") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), out);
            return 0;
        }
    }
    return std::nullopt;
}
