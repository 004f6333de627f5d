// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "scenariorunner.h"

#include <QLineEdit>
#include <QTest>

#include "app/tform1.h"
#include "numbers/numbersettings.h"

namespace {

// Turns one line of scenario text at a time into an action on a real window and writes the results
// to a text stream. Play hands the line to Perform, which picks a handler by the first word; a
// handler returns an empty string on success, or a message saying what was wrong. The handlers
// share one window and one driver, so what a line types, clicks or sets stays in effect for the
// lines after it. Error reports the window raises meanwhile are collected by the driver and
// written after the line's own output.
QString Quoted(const QString& text)
{
    return '"' + text + '"';
}

} // namespace

ScenarioRunner::ScenarioRunner(QTextStream& out) : out_(out), window_(std::make_unique<TForm1>()), driver_(*window_)
{
    if (!driver_.Show(WindowDriver::Activation::LeaveAsIs))
        out_ << "# the window was not exposed\n";
}

// Defined here, where TForm1 is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it. Members go in reverse order, so the driver is
// destroyed before the window it refers to.
ScenarioRunner::~ScenarioRunner() = default;

QString ScenarioRunner::Play(const QString& line)
{
    // Must run before TakeErrors, which empties the driver's list: each report is then written
    // once, after the line that raised it, even if that line also returns a problem.
    QString problem = Perform(line);
    for (const QString& shown : driver_.TakeErrors())
        out_ << "error " << Quoted(shown) << '\n';
    out_.flush();
    return problem;
}

QString ScenarioRunner::Perform(const QString& line)
{
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    // Blank lines and comments count as success. The emptiness test comes first because first()
    // needs an element.
    if (words.isEmpty() || words.first().startsWith('#'))
        return {};
    const QString& command = words.first();
    if (command == "click")
        return Click(words);
    // Gets the raw line, since the split above drops repeated spaces that may belong to the text.
    if (command == "text")
        return Text(line);
    if (command == "press")
        return Press(words);
    if (command == "separator")
        return Separator(words);
    if (command == "pixel")
        return Pixel(words);
    if (command == "save")
        return Save(words);
    if (command == "wait") {
        // Keeps the window alive and painting, e.g. while a screen grab is taken.
        bool ok = false;
        const int milliseconds = words.value(1).toInt(&ok);
        if (words.size() != 2 || !ok || milliseconds < 0)
            return "wait takes MILLISECONDS";
        QTest::qWait(milliseconds);
        return {};
    }
    // With extra words this test fails and the line ends up as an unknown command.
    if (command == "show" && words.size() == 1) {
        Show();
        return {};
    }
    if (command == "told" && words.size() == 1) {
        // What a screen reader reads of the drawing area: the latest sentence.
        out_ << "told " << Quoted(window_->Image1->accessibleDescription()) << '\n';
        return {};
    }
    return "unknown command: " + line.trimmed();
}

QString ScenarioRunner::Click(const QStringList& words)
{
    bool xOk = false;
    bool yOk = false;
    // value() gives an empty string for a missing word, which toInt rejects, so a short line needs
    // no length check.
    const int x = words.value(1).toInt(&xOk);
    const int y = words.value(2).toInt(&yOk);
    if (!xOk || !yOk)
        return "click takes X Y [left|right|middle] [shift] [ctrl] [alt]";
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    // The last button named wins, while modifiers add up. An unknown word returns before anything
    // is clicked.
    for (const QString& word : words.mid(3)) {
        if (word == "left")
            button = Qt::LeftButton;
        else if (word == "right")
            button = Qt::RightButton;
        else if (word == "middle")
            button = Qt::MiddleButton;
        else if (word == "shift")
            modifiers |= Qt::ShiftModifier;
        else if (word == "ctrl")
            modifiers |= Qt::ControlModifier;
        else if (word == "alt")
            modifiers |= Qt::AltModifier;
        else
            return "unknown click word: " + word;
    }
    driver_.ClickAt(x, y, button, modifiers);
    return {};
}

QString ScenarioRunner::Text(const QString& line)
{
    // Everything after the single space behind the field's name is the text.
    const QString rest = line.mid(line.indexOf("text ") + 5);
    const qsizetype space = rest.indexOf(' ');
    const QString name = space < 0 ? rest : rest.left(space);
    // For "text Edit1  5" with two spaces, the name ends at index 5 and the text is " 5", its
    // leading space kept. With no text at all the field is just cleared.
    const QString text = space < 0 ? QString() : rest.mid(space + 1);
    QLineEdit* field = driver_.Field(name);
    if (!field)
        return "text takes Edit1..Edit4, not " + name;
    WindowDriver::Type(field, text);
    return {};
}

QString ScenarioRunner::Press(const QStringList& words)
{
    QPushButton* button = words.size() == 2 ? driver_.Button(words.at(1)) : nullptr;
    if (!button)
        return "press takes Button1..Button3";
    WindowDriver::Press(button);
    return {};
}

QString ScenarioRunner::Separator(const QStringList& words)
{
    // A space cannot be chosen, as the split removes it. The 0x7f limit keeps the character within
    // ASCII for toLatin1.
    if (words.size() != 2 || words.at(1).size() != 1 || words.at(1).at(0).unicode() > 0x7f)
        return "separator takes one character";
    NumberSettings::Instance().DecimalSeparator = words.at(1).at(0).toLatin1();
    return {};
}

QString ScenarioRunner::Pixel(const QStringList& words)
{
    bool xOk = false;
    bool yOk = false;
    const int x = words.value(1).toInt(&xOk);
    const int y = words.value(2).toInt(&yOk);
    if (words.size() != 3 || !xOk || !yOk)
        return "pixel takes X Y";
    const std::optional<QRgb> pixel = driver_.Pixel(x, y);
    // A missing pixel is a result, not a problem: it prints "none" and the scenario goes on. A
    // value of 0x0000FF prints as #0000ff.
    out_ << "pixel " << x << ' ' << y << ' ' << (pixel ? QColor(*pixel).name() : QStringLiteral("none")) << '\n';
    return {};
}

QString ScenarioRunner::Save(const QStringList& words)
{
    // The suffix test is case-sensitive, and save() takes the image format from that suffix.
    if (words.size() != 2 || !words.at(1).endsWith(".png"))
        return "save takes FILE.png";
    const QImage* picture = window_->Image1->Picture();
    if (!picture)
        return "nothing has been drawn yet";
    if (!picture->save(words.at(1)))
        return "cannot write " + words.at(1);
    return {};
}

void ScenarioRunner::Show()
{
    const GraphStore& store = window_->Store();
    out_ << "vertices " << store.VertexCount << '\n';
    out_ << "edit4 " << Quoted(driver_.Field("Edit4")->text()) << '\n';
    out_ << "picks";
    // Entries count from 1, and a From of 0 ends the list early. The size is tested before the
    // element is read.
    for (int i = 1; i < static_cast<int>(store.Picks.size()) && store.Picks[i].From != 0; ++i) {
        const TPick& pick = store.Picks[i];
        out_ << " (" << pick.From << ',' << pick.To << ',' << pick.Round << ')';
    }
    out_ << '\n';
    // The grid as it is shown, row by row below the fixed one.
    out_ << "grid " << driver_.GridRowCount() << ' ' << driver_.GridFixedRows() << '\n';
    for (int row = 1; row < driver_.GridRowCount(); ++row) {
        QStringList cells;
        for (int col = 1; col <= 3; ++col)
            cells << Quoted(driver_.GridCell(col, row));
        // Three empty cells, each quoted, join to six quote marks, so blank rows are left out; the
        // printed row number still shows the gap.
        if (cells.join(QString()) != "\"\"\"\"\"\"")
            out_ << "row " << row << ": " << cells.join(' ') << '\n';
    }
    out_.flush();
}
