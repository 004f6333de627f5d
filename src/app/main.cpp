// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QApplication>

#include <cstdio>
#include <string>

#include "app/commandline.h"
#include "app/displaycheck/displaycheck.h"
#include "app/formfonts.h"
#include "app/release.h"
#include "app/tform1.h"

int main(int argc, char* argv[])
{
    // --version and --help answer on a terminal, with or without a display.
    const std::span<char* const> arguments(argv, argc);
    if (const auto status = AnswerCommandLine(arguments, stdout))
        return *status;
    if (const std::string missing = MissingDisplay(arguments); !missing.empty()) {
        std::fputs(missing.c_str(), stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kSpantreeAppId));
    SubstituteFormFonts();
    TForm1 window;
    window.show();
    return application.exec();
}
