// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// replay [SCENARIO]: plays a scenario file (or standard input) on the window,
// offscreen unless a platform is chosen. Exit code 2 on a malformed line.
#include <QApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

#include "app/formfonts.h"
#include "scenariorunner.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SubstituteFormFonts();

    QFile input;
    const QStringList arguments = application.arguments();
    if (arguments.size() > 1) {
        input.setFileName(arguments.at(1));
        if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "replay: cannot read %s\n", qPrintable(arguments.at(1)));
            return 2;
        }
    } else if (!input.open(stdin, QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "replay: cannot read standard input\n");
        return 2;
    }

    QTextStream in(&input);
    QTextStream out(stdout);
    ScenarioRunner runner(out);
    for (int number = 1; !in.atEnd(); ++number) {
        const QString problem = runner.Play(in.readLine());
        if (!problem.isEmpty()) {
            out.flush();
            std::fprintf(stderr, "line %d: %s\n", number, qPrintable(problem));
            return 2;
        }
    }
    return 0;
}
