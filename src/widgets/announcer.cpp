// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt gives a plain widget the client role; an announcer is a notification.
QAccessibleInterface* NotificationFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(NotificationFor);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

// Hidden and shown again, so a sentence equal to the one before is said again too.
void Announcer::Announce(const QString& sentence)
{
    setAccessibleName(sentence);
    hide();
    show();
}

Announcer* Announcer::Of(QWidget* window)
{
    auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    return announcer ? announcer : new Announcer(window);
}
