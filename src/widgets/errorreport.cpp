// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/errorreport.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include "numbers/errortext.h"

namespace {

// A local static is made at the first call, so a sink can be set at any time; it starts empty,
// which means the box is shown.
ErrorReport::Sink& CurrentSink()
{
    static ErrorReport::Sink sink;
    return sink;
}

} // namespace

QString ErrorReport::WithFullStop(const QString& text)
{
    return QString::fromStdString(::WithFullStop(text.toStdString()));
}

QString ErrorReport::ApplicationTitle(const QString& programPath)
{
    QString name = QFileInfo(programPath).fileName();
    // Without a dot the whole name stays; "tool.v2.exe" gives "tool", and a name that starts with
    // a dot gives an empty title.
    name = name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    return name.left(1).toUpper() + name.mid(1).toLower();
}

void ErrorReport::Show(QWidget* parent, const QString& text, const QString& told)
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (CurrentSink()) {
        CurrentSink()(text);
        return;
    }
    QMessageBox box(
        QMessageBox::Critical, ApplicationTitle(QApplication::applicationFilePath()), text, QMessageBox::Ok, parent);
    // Orca 43 says an alert's labels and then its description, Orca 48 only
    // the description when there is one: a label's name is what both say.
    if (!told.isEmpty())
        for (QLabel* label : box.findChildren<QLabel*>())
            if (label->text() == box.text())
                label->setAccessibleName(text + ' ' + told);
    box.exec();
}

void ErrorReport::SetSink(Sink sink)
{
    CurrentSink() = std::move(sink);
}
