// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "windowplayer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "app/tform1.h"
#include "entryreference.h"
#include "findings.h"
#include "numbers/apperror.h"
#include "numbers/conversions.h"
#include "numbers/numbersettings.h"
#include "widgets/errorreport.h"
#include "windowdriver.h"

namespace {

// The counters an action's check compares with their values before it.
struct Counters {
    // A click must raise this by one until it reaches MaxVertices.
    std::int32_t VertexCount = 0;
    // A press of Button1 must raise this by one, whether or not the entry is accepted.
    std::int32_t EdgeEntries = 0;
};

QLineEdit* Field(const WindowDriver& driver, int number)
{
    // The number becomes the name the driver looks up: 2 gives Edit2.
    return driver.Field(QStringLiteral("Edit%1").arg(number));
}

void Perform(WindowDriver& driver, const Action& action)
{
    switch (action.kind) {
    case Action::Kind::Click: {
        // A plain left click is the default, kept for any mouse kind not singled out below.
        Qt::MouseButton button = Qt::LeftButton;
        Qt::KeyboardModifiers modifiers;
        if (action.mouse == Action::Mouse::Right)
            button = Qt::RightButton;
        else if (action.mouse == Action::Mouse::Middle)
            button = Qt::MiddleButton;
        else if (action.mouse == Action::Mouse::ShiftLeft)
            modifiers = Qt::ShiftModifier;
        driver.ClickAt(action.x, action.y, button, modifiers);
        break;
    }
    case Action::Kind::Type:
        WindowDriver::Type(Field(driver, action.target), QString::fromStdString(action.text));
        break;
    case Action::Kind::Press:
        WindowDriver::Press(driver.Button(QStringLiteral("Button%1").arg(action.target)));
        break;
    }
}

QString Shown(const QString& message)
{
    // Expected messages pass through the report's own full stop rule, so that they can be compared
    // with reported ones as whole strings.
    return ErrorReport::WithFullStop(message);
}

// The whole script up to the action that broke a rule.
[[noreturn]] void Breach(const EventScript& script, std::size_t failed, const std::string& what)
{
    std::string played = "separator '" + std::string(1, script.separator) + "'\n";
    // The bound includes the failing action, so the last numbered line is the one that broke the
    // rule.
    for (std::size_t i = 0; i <= failed; ++i)
        played += "  " + std::to_string(i + 1) + ". " + script.actions[i].Describe() + "\n";
    Finding(what + "\nafter:\n" + played);
}

// What the action itself must have done, given the errors it reported.
std::string ActionBreach(
    const WindowDriver& driver, const Action& action, const Counters& before, const QStringList& errors)
{
    // An empty result means no breach. Clicks and typing are settled in the first switch; only
    // presses go on to the second, which goes by button number.
    const TForm1& window = driver.Window();
    const GraphStore& store = window.Store();
    const std::string reported = errors.isEmpty() ? "" : errors.join(" | ").toStdString();
    switch (action.kind) {
    case Action::Kind::Click:
        if (!errors.isEmpty())
            return "a click reported: " + reported;
        // At the limit a further click must leave the count as it is, without an error. The same
        // holds for every mouse button and modifier.
        if (store.VertexCount != std::min(before.VertexCount + 1, MaxVertices))
            return "a click took the vertex count from " + std::to_string(before.VertexCount) + " to "
                + std::to_string(store.VertexCount);
        return {};
    case Action::Kind::Type:
        // The whole content is compared, so typing must replace what the field held before, not
        // add to it.
        if (Field(driver, action.target)->text().toStdString() != action.text)
            return "the field holds '" + Field(driver, action.target)->text().toStdString() + "'";
        return {};
    case Action::Kind::Press:
        break;
    }
    // From here on there is at most one error, so looking at the first one is enough.
    if (errors.size() > 1)
        return "one press reported several errors: " + reported;
    switch (action.target) {
    case 1: {
        // Checked before the outcome is known, because a refused entry must be counted too.
        if (store.EdgeEntries != before.EdgeEntries + 1)
            return "\"Ввод\" did not count its entry";
        // The reference gets the field texts as they stand after the press, so this relies on the
        // handler leaving them unchanged. Mind the order: Edit2 and Edit3 come first, Edit1 last.
        const EntryOutcome expected
            = ReferenceEnterEdge(window.Edit2->text().toStdString(), window.Edit3->text().toStdString(),
                window.Edit1->text().toStdString(), store.VertexCount, NumberSettings::Instance().DecimalSeparator);
        const QString expectedError = expected.error ? Shown(QString::fromStdString(*expected.error)) : QString();
        // On an empty list value(0) gives an empty string, which equals the empty expectation;
        // entries with and without an error thus share one comparison.
        if (errors.value(0) != expectedError)
            return "\"Ввод\" reported '" + reported + "', expected '" + expectedError.toStdString() + "'";
        // The weight must be found under both index orders, since an edge has no direction.
        if (expected.accepted
            && (store.Weights[expected.a][expected.b] != expected.w
                || store.Weights[expected.b][expected.a] != expected.w))
            return "\"Ввод\" did not store " + std::to_string(expected.w) + " between " + std::to_string(expected.a)
                + " and " + std::to_string(expected.b);
        return {};
    }
    case 2:
        // Overflow is the one error this button may report, and after it the shown total is not
        // compared.
        if (!errors.isEmpty())
            return errors.front() == Shown(FloatingPointOverflow) ? "" : "\"Алгоритм\" reported: " + reported;
        // The handler's last step shows the total.
        if (window.Edit4->text().toStdString() != FloatToStr(store.TotalWeight))
            return "\"Мин.вес\" shows '" + window.Edit4->text().toStdString() + "' for a total of "
                + FloatToStr(store.TotalWeight);
        return {};
    // Any other button must not report an error at all.
    default:
        return errors.isEmpty() ? "" : "\"Вывод\" reported: " + reported;
    }
}

// What holds after any action.
std::string StateBreach(const GraphStore& store)
{
    if (store.VertexCount < 0 || store.VertexCount > MaxVertices)
        return "vertex count " + std::to_string(store.VertexCount);
    // Catches NaN as well as both infinities.
    if (!std::isfinite(store.TotalWeight))
        return "the total is " + FloatToStr(store.TotalWeight);
    // The log starts at slot 1, so slot 0 must keep its zeros.
    if (store.Picks[0].From != 0 || store.Picks[0].To != 0 || store.Picks[0].Round != 0)
        return "the unused pick slot 0 was written";
    for (int i = 1; i < static_cast<int>(store.Picks.size()); ++i) {
        const TPick& pick = store.Picks[i];
        // A From of 0 ends the log, and the slots behind it are not looked at.
        if (pick.From == 0)
            return {};
        const std::string entry = "pick " + std::to_string(i) + " (" + std::to_string(pick.From) + ", "
            + std::to_string(pick.To) + ", round " + std::to_string(pick.Round) + ")";
        // Tested before the entry's content, so an overrun is reported as such even if the entry
        // looks valid.
        if (i > MaxPicks)
            return "the pick log runs past its " + std::to_string(MaxPicks) + " entries: " + entry;
        const auto placed = [&](std::int32_t vertex) { return vertex >= 1 && vertex <= store.VertexCount; };
        if (!placed(pick.From) || !placed(pick.To))
            return entry + " names a vertex not placed (" + std::to_string(store.VertexCount) + " are)";
        if (pick.Round < 1)
            return entry + " has no round";
    }
    // Reached when no slot from 1 on has a From of 0: even a full log needs such a slot behind it
    // as its end.
    return "the pick log has no end";
}

} // namespace

void PlayAndCheck(const EventScript& script)
{
    // The settings object is shared by the whole process, so each script sets its own separator,
    // and does so before the window exists.
    NumberSettings::Instance().DecimalSeparator = script.separator;
    TForm1 window;
    WindowDriver driver(window);
    if (!driver.Show())
        Finding("the window was not exposed");
    for (std::size_t i = 0; i < script.actions.size(); ++i) {
        // Copied by value before the action, since the store itself changes under it.
        const Counters before{window.Store().VertexCount, window.Store().EdgeEntries};
        // Called for its effect alone: the errors checked below are to be this action's, not an
        // earlier one's.
        driver.TakeErrors();
        Perform(driver, script.actions[i]);
        std::string breach = ActionBreach(driver, script.actions[i], before, driver.Errors());
        // The general state is looked at only if the action's own check passed, so the more
        // specific breach is the one reported.
        if (breach.empty())
            breach = StateBreach(window.Store());
        // Breach does not return, so play stops at the first broken rule.
        if (!breach.empty())
            Breach(script, i, breach);
    }
}
