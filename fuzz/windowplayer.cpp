// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "windowplayer.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "app/tform1.h"
#include "entryreference.h"
#include "findings.h"
#include "rules/apperror.h"
#include "rules/conversions.h"
#include "rules/numbersettings.h"
#include "widgets/errorreport.h"

namespace {

// The counters an action's check compares with their values before it.
struct Counters {
    std::int32_t VertexCount = 0;
    std::int32_t EdgeEntries = 0;
};

QLineEdit* Field(TForm1& window, int number)
{
    QLineEdit* fields[] = {window.Edit1, window.Edit2, window.Edit3};
    return fields[number - 1];
}

QPushButton* Button(TForm1& window, int number)
{
    QPushButton* buttons[] = {window.Button1, window.Button2, window.Button3};
    return buttons[number - 1];
}

void Perform(TForm1& window, const Action& action)
{
    switch (action.kind) {
    case Action::Kind::Click: {
        Qt::MouseButton button = Qt::LeftButton;
        Qt::KeyboardModifiers modifiers;
        if (action.mouse == Action::Mouse::Right)
            button = Qt::RightButton;
        else if (action.mouse == Action::Mouse::Middle)
            button = Qt::MiddleButton;
        else if (action.mouse == Action::Mouse::ShiftLeft)
            modifiers = Qt::ShiftModifier;
        QTest::mouseClick(window.Image1, button, modifiers, QPoint(action.x, action.y));
        break;
    }
    case Action::Kind::Type: {
        QLineEdit* field = Field(window, action.target);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromStdString(action.text));
        break;
    }
    case Action::Kind::Press:
        QTest::mouseClick(Button(window, action.target), Qt::LeftButton);
        break;
    }
}

QString Shown(const QString& message)
{
    return ErrorReport::WithFullStop(message);
}

// The whole script up to the action that broke a rule.
[[noreturn]] void Breach(const EventScript& script, std::size_t failed, const std::string& what)
{
    std::string played = "separator '" + std::string(1, script.separator) + "'\n";
    for (std::size_t i = 0; i <= failed; ++i)
        played += "  " + std::to_string(i + 1) + ". " + script.actions[i].Describe() + "\n";
    Finding(what + "\nafter:\n" + played);
}

// What the action itself must have done, given the errors it reported.
std::string ActionBreach(TForm1& window, const Action& action, const Counters& before, const QStringList& errors)
{
    const GraphStore& store = window.Store();
    const std::string reported = errors.isEmpty() ? "" : errors.join(" | ").toStdString();
    switch (action.kind) {
    case Action::Kind::Click:
        if (!errors.isEmpty())
            return "a click reported: " + reported;
        if (store.VertexCount != std::min(before.VertexCount + 1, MaxVertices))
            return "a click took the vertex count from " + std::to_string(before.VertexCount) + " to "
                + std::to_string(store.VertexCount);
        return {};
    case Action::Kind::Type:
        if (Field(window, action.target)->text().toStdString() != action.text)
            return "the field holds '" + Field(window, action.target)->text().toStdString() + "'";
        return {};
    case Action::Kind::Press:
        break;
    }
    if (errors.size() > 1)
        return "one press reported several errors: " + reported;
    switch (action.target) {
    case 1: {
        if (store.EdgeEntries != before.EdgeEntries + 1)
            return "\"Ввод\" did not count its entry";
        const EntryOutcome expected
            = ReferenceEnterEdge(window.Edit2->text().toStdString(), window.Edit3->text().toStdString(),
                window.Edit1->text().toStdString(), store.VertexCount, NumberSettings::Instance().DecimalSeparator);
        const QString expectedError = expected.error ? Shown(QString::fromStdString(*expected.error)) : QString();
        if (errors.value(0) != expectedError)
            return "\"Ввод\" reported '" + reported + "', expected '" + expectedError.toStdString() + "'";
        if (expected.accepted
            && (store.Weights[expected.a][expected.b] != expected.w
                || store.Weights[expected.b][expected.a] != expected.w))
            return "\"Ввод\" did not store " + std::to_string(expected.w) + " between " + std::to_string(expected.a)
                + " and " + std::to_string(expected.b);
        return {};
    }
    case 2:
        if (!errors.isEmpty())
            return errors.front() == Shown(FloatingPointOverflow) ? "" : "\"Алгоритм\" reported: " + reported;
        // The handler's last step shows the total.
        if (window.Edit4->text().toStdString() != FloatToStr(store.TotalWeight))
            return "\"Мин.вес\" shows '" + window.Edit4->text().toStdString() + "' for a total of "
                + FloatToStr(store.TotalWeight);
        return {};
    default:
        return errors.isEmpty() ? "" : "\"Вывод\" reported: " + reported;
    }
}

// What holds after any action.
std::string StateBreach(const GraphStore& store)
{
    if (store.VertexCount < 0 || store.VertexCount > MaxVertices)
        return "vertex count " + std::to_string(store.VertexCount);
    if (!std::isfinite(store.TotalWeight))
        return "the total is " + FloatToStr(store.TotalWeight);
    if (store.Picks[0].From != 0 || store.Picks[0].To != 0 || store.Picks[0].Round != 0)
        return "the unused pick slot 0 was written";
    for (int i = 1; i < static_cast<int>(store.Picks.size()); ++i) {
        const TPick& pick = store.Picks[i];
        if (pick.From == 0)
            return {};
        const std::string entry = "pick " + std::to_string(i) + " (" + std::to_string(pick.From) + ", "
            + std::to_string(pick.To) + ", round " + std::to_string(pick.Round) + ")";
        if (i > MaxPicks)
            return "the pick log runs past its " + std::to_string(MaxPicks) + " entries: " + entry;
        const auto placed = [&](std::int32_t vertex) { return vertex >= 1 && vertex <= store.VertexCount; };
        if (!placed(pick.From) || !placed(pick.To))
            return entry + " names a vertex not placed (" + std::to_string(store.VertexCount) + " are)";
        if (pick.Round < 1)
            return entry + " has no round";
    }
    return "the pick log has no end";
}

} // namespace

void PlayAndCheck(const EventScript& script)
{
    NumberSettings::Instance().DecimalSeparator = script.separator;
    QStringList errors;
    ErrorReport::SetSink([&errors](const QString& shown) { errors << shown; });
    {
        TForm1 window;
        window.show();
        window.activateWindow();
        // Offscreen the window is exposed once the show is processed; this
        // spares QTest's polling sleep on every input.
        QCoreApplication::processEvents();
        const bool exposed = window.windowHandle()->isExposed() || QTest::qWaitForWindowExposed(&window);
        if (!exposed)
            Finding("the window was not exposed");
        for (std::size_t i = 0; i < script.actions.size(); ++i) {
            const Counters before{window.Store().VertexCount, window.Store().EdgeEntries};
            errors.clear();
            Perform(window, script.actions[i]);
            std::string breach = ActionBreach(window, script.actions[i], before, errors);
            if (breach.empty())
                breach = StateBreach(window.Store());
            if (!breach.empty())
                Breach(script, i, breach);
        }
    }
    ErrorReport::SetSink({});
}
