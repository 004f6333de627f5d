// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QTextStream>

#include <memory>

#include "windowdriver.h"

class TForm1;

// Reads a scenario line by line and plays each action on a real window
// through real mouse and key events, writing what it is asked to show.
class ScenarioRunner {
public:
    explicit ScenarioRunner(QTextStream& out);
    ~ScenarioRunner();

    // Plays one line; returns an empty string, or what is wrong with the line.
    QString Play(const QString& line);

private:
    QString Perform(const QString& line);
    QString Click(const QStringList& words);
    QString Text(const QString& line);
    QString Press(const QStringList& words);
    QString Separator(const QStringList& words);
    QString Pixel(const QStringList& words);
    QString Save(const QStringList& words);
    void Show();

    QTextStream& out_;
    std::unique_ptr<TForm1> window_;
    WindowDriver driver_;
};
