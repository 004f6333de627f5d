// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>

class QWidget;

// How an error raised inside an event handler reaches the user: one modal box
// with the stop icon and an OK button, titled with the application's title.
namespace ErrorReport {

// The text as the box shows it, by the rule of numbers/errortext.h: the
// session has already applied it to the errors it reports.
QString WithFullStop(const QString& text);

// The program file's name without its folder, cut before its first ".", with
// a capital first letter and the rest in lower case: "/usr/bin/spantree" -> "Spantree".
QString ApplicationTitle(const QString& programPath);

// Shows the report for an error raised in a handler: text as it is given,
// and told, the handler's sentence, after it in the accessible name of the
// label that shows the text, so that a screen reader that cuts the sentence
// short for the new window says it with the box. Nothing of it shows.
void Show(QWidget* parent, const QString& text, const QString& told);

// Tests and the scenario runner collect the texts instead of opening a box;
// an empty sink restores the box.
using Sink = std::function<void(const QString& shownText)>;
void SetSink(Sink sink);

} // namespace ErrorReport
