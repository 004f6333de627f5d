// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "widgets/tlabel.h"
#include "windowfixture.h"

// The window as it opens, its keyboard order, and vertex placement.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void startState()
    {
        WindowFixture f;
        TForm1& w = *f.window;
        // The global pointer must refer to the window the fixture has just made.
        QCOMPARE(Form1, &w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Form1"));
        QVERIFY(w.windowIcon().availableSizes().contains(QSize(32, 32)));
        QCOMPARE(w.pos(), QPoint(275, 166));
        // The stored size is the outer one, frame included where there is a frame.
        QCOMPARE(w.frameGeometry().size(), QSize(1114, 563));
        // Edit1 has the focus first although it comes last in the tab order, which is why
        // tabOrderCycles can start from it.
        QCOMPARE(QApplication::focusWidget(), w.Edit1);
        for (QLineEdit* edit : {w.Edit1, w.Edit2, w.Edit3, w.Edit4})
            QVERIFY(edit->text().isEmpty());
        // The grid as its view shows it: 4 x 4 empty cells, the first row and column fixed.
        QCOMPARE(f.GridColCount(), 4);
        QCOMPARE(f.GridRowCount(), 4);
        QCOMPARE(f.GridFixedRows(), 1);
        QCOMPARE(f.GridFixedCols(), 1);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(f.GridRow(row), QStringList({"", "", "", ""}));
        // There is no picture until something is drawn; firstPressDrawsVertexOne finds one after a
        // single click.
        QVERIFY(w.Image1->Picture() == nullptr);
        QVERIFY(!w.Image1->autoFillBackground());
    }

    // clang-format off
    void controlGeometry_data()
    {
        // The name is the object name that findChild looks up, and an empty caption also stands
        // for a control that has no text at all.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Image1") << "Image1" << QRect(24, 16, 705, 481) << "";
        QTest::newRow("Label1") << "Label1" << QRect(736, 32, 65, 13) << "1ая вершина";
        QTest::newRow("Label2") << "Label2" << QRect(736, 64, 65, 13) << "2ая вершина";
        QTest::newRow("Label3") << "Label3" << QRect(736, 96, 48, 13) << "Значение";
        QTest::newRow("Label4") << "Label4" << QRect(744, 232, 42, 13) << "Мин.вес";
        // The numbering of the edits does not follow their places: Edit1 is level with Label3, for
        // the value, while Edit2 and Edit3 are level with Label1 and Label2, for the two vertices.
        QTest::newRow("Edit1") << "Edit1" << QRect(816, 96, 121, 21) << "";
        QTest::newRow("Button1") << "Button1" << QRect(800, 144, 75, 25) << "Ввод";
        QTest::newRow("Button2") << "Button2" << QRect(800, 192, 75, 25) << "Алгоритм";
        QTest::newRow("Edit2") << "Edit2" << QRect(816, 32, 121, 21) << "";
        QTest::newRow("Edit3") << "Edit3" << QRect(816, 64, 121, 21) << "";
        QTest::newRow("Button3") << "Button3" << QRect(800, 272, 75, 25) << "Вывод";
        QTest::newRow("Edit4") << "Edit4" << QRect(808, 232, 121, 21) << "";
        QTest::newRow("StringGrid1") << "StringGrid1" << QRect(752, 320, 265, 120) << "";
    }
    // clang-format on

    // Positions are relative to the client area, and stay put when the window is resized.
    void controlGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        WindowFixture f;
        auto* control = f.window->findChild<QWidget*>(name);
        QVERIFY(control);
        // The controls sit inside nested widgets, so their own geometry is relative to a parent.
        // Mapping to the window takes in every offset between, a scrolled position included.
        const auto clientRect = [&] { return QRect(control->mapTo(f.window.get(), QPoint(0, 0)), control->size()); };
        // A label keeps its place but sizes itself to its caption (labelShowsWholeCaption).
        const auto* label = qobject_cast<TLabel*>(control);
        // The comparisons return from this lambda only, not from the test, so the caller has to
        // ask afterwards whether one failed.
        const auto checkPlace = [&] {
            if (!label) {
                QCOMPARE(clientRect(), geometry);
                return;
            }
            QCOMPARE(clientRect().topLeft(), geometry.topLeft());
            // For a label the stored size is a lower limit, since the caption may need more room
            // in the font at hand.
            QVERIFY(clientRect().width() >= geometry.width());
            QVERIFY(clientRect().height() >= geometry.height());
            QVERIFY(clientRect().width() >= QFontMetrics(label->font()).horizontalAdvance(caption));
        };
        checkPlace();
        // Stops here after a misplaced control, so that the later checks do not add failures that
        // follow from the first.
        if (QTest::currentTestFailed())
            return;
        const QVariant text = control->property("text");
        // A control without a text property gives an invalid value, which is compared as an empty
        // caption.
        QCOMPARE(text.isValid() ? text.toString() : QString(), caption);
        // Larger than the opening size in both directions, so a control that was stretched or
        // moved along with the window would show.
        f.window->resize(1400, 700);
        checkPlace();
    }

    void labelShowsWholeCaption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("stored");
        QTest::newRow("Label1") << "Label1" << QRect(736, 32, 65, 13);
        QTest::newRow("Label2") << "Label2" << QRect(736, 64, 65, 13);
        QTest::newRow("Label3") << "Label3" << QRect(736, 96, 48, 13);
        QTest::newRow("Label4") << "Label4" << QRect(744, 232, 42, 13);
    }

    // In whatever font it is drawn, a label shows its whole caption, from its
    // stored left and top, never smaller than its stored size, and it covers
    // none of the other controls.
    void labelShowsWholeCaption()
    {
        QFETCH(QString, name);
        QFETCH(QRect, stored);
        WindowFixture f;
        auto* label = f.window->findChild<TLabel*>(name);
        QVERIFY(label);
        const QString caption = label->text();
        // Measures the label in its current font and compares it with the stored rectangle. It is
        // called again after each change of font or caption, and the argument names that stage in
        // the failure text.
        const auto checkFits = [&](const char* when) {
            const QFontMetrics metrics(label->font());
            const QRect shown = label->geometry();
            // The failure text sets the label's rectangle beside the size its caption needs,
            // because the fonts differ between machines and a bare failed condition would not tell
            // which one was too large.
            const QString where = QStringLiteral("%1: %2 %3x%4 at %5,%6 for a caption %7x%8")
                                      .arg(when, label->text())
                                      .arg(shown.width())
                                      .arg(shown.height())
                                      .arg(shown.x())
                                      .arg(shown.y())
                                      .arg(metrics.horizontalAdvance(label->text()))
                                      .arg(metrics.height());
            QVERIFY2(shown.topLeft() == stored.topLeft(), qPrintable(where));
            QVERIFY2(shown.width() >= stored.width() && shown.height() >= stored.height(), qPrintable(where));
            QVERIFY2(shown.width() >= metrics.horizontalAdvance(label->text()), qPrintable(where));
            QVERIFY2(shown.height() >= metrics.height(), qPrintable(where));
        };

        checkFits("as the window opens");
        // Kept as the reference: once the font or the caption is put back, the label must return
        // to exactly this rectangle.
        const QRect opened = label->geometry();
        // Only direct children share the label's coordinates. Deeper ones, such as the headers
        // within the grid, are placed relative to their own parent and could not be compared with
        // it.
        for (QWidget* other : f.window->ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label)
                QVERIFY2(!opened.intersects(other->geometry()), qPrintable(name + " covers " + other->objectName()));
        }

        const QFont windowFont = f.window->font();
        QFont large = windowFont;
        large.setPointSize(16);
        // The font is set on the window, not on the label, so this also checks that the label
        // inherits it and sizes itself anew.
        f.window->setFont(large);
        checkFits("in a larger font");
        // Shows that the larger font did reach the label; with an unchanged font the checks above
        // would pass as well.
        QVERIFY(label->width() > opened.width());
        f.window->setFont(windowFont);
        QCOMPARE(label->geometry(), opened);

        // Captions set later, through the property system as the form does.
        label->setProperty("text", caption + caption);
        checkFits("with a longer caption");
        QVERIFY(label->width() > opened.width());
        // One digit needs less than the stored width, so the label shrinks only as far as its
        // stored size, 65 by 13 for Label1.
        label->setProperty("text", QStringLiteral("1"));
        QCOMPARE(label->geometry(), stored);
        label->setProperty("text", caption);
        QCOMPARE(label->geometry(), opened);
    }

    void smallerWindowScrolls()
    {
        WindowFixture f;
        // Too small both ways: the grid reaches to x = 752 + 265 = 1017 and the drawing area down
        // to y = 16 + 481 = 497.
        f.window->resize(500, 300);
        auto* box = f.window->findChild<QScrollArea*>();
        QVERIFY(box);
        // The scroll area may show or hide its bars only once events have been handled, so the
        // check is repeated until it holds or times out.
        QTRY_VERIFY(box->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(box->verticalScrollBar()->isVisible());
        f.window->resize(1114, 563);
        QTRY_VERIFY(!box->horizontalScrollBar()->isVisible());
    }

    void tabOrderCycles()
    {
        WindowFixture f;
        TForm1& w = *f.window;
        // Starts with the control after Edit1, which has the focus as the window opens, and ends
        // with Edit1 itself to close the cycle. Tab must also leave StringGrid1 instead of
        // stepping through its cells.
        const QList<QWidget*> order{w.Button1, w.Button2, w.Edit2, w.Edit3, w.Button3, w.Edit4, w.StringGrid1, w.Edit1};
        for (QWidget* expected : order) {
            // The key goes to whatever has the focus now, so each step starts from where the one
            // before it ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    // clang-format off
    void keyPressesFocusedButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // In the same order as the list of buttons in the test, because the row passes on only the
        // index.
        const char* const captions[] = {"Ввод", "Алгоритм", "Вывод"};
        for (int button = 0; button < 3; ++button) {
            QTest::addRow("Space on %s", captions[button]) << button << Qt::Key_Space << Qt::KeyboardModifiers();
            QTest::addRow("Return on %s", captions[button]) << button << Qt::Key_Return << Qt::KeyboardModifiers();
            // The keypad's Enter has a key code of its own, apart from Return, and arrives with
            // the keypad modifier set.
            QTest::addRow("keypad Enter on %s", captions[button]) << button << Qt::Key_Enter
                                                                << Qt::KeyboardModifiers(Qt::KeypadModifier);
        }
    }
    // clang-format on

    // The key goes through the window to whatever has the focus, as a keyboard's does.
    void keyPressesFocusedButton()
    {
        QFETCH(int, button);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        WindowFixture f;
        TForm1& w = *f.window;
        const QList<QPushButton*> buttons{w.Button1, w.Button2, w.Button3};
        QSignalSpy one(w.Button1, &QPushButton::clicked);
        QSignalSpy two(w.Button2, &QPushButton::clicked);
        QSignalSpy three(w.Button3, &QPushButton::clicked);
        buttons[button]->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), buttons[button]);
        // The second press shows that the first one left the focus on the button and the button
        // ready to be pressed again.
        for (int presses = 1; presses <= 2; ++presses) {
            QTest::keyClick(w.windowHandle(), key, modifiers);
            QList<int> expected{0, 0, 0};
            expected[button] = presses;
            // All three counts are compared, so a key that also pressed another button would fail.
            // The extra parentheses keep the commas within the braces from splitting the macro's
            // arguments.
            QCOMPARE((QList<int>{int(one.count()), int(two.count()), int(three.count())}), expected);
        }
    }

    void enterAndEscapePressNoButton()
    {
        WindowFixture f;
        TForm1& w = *f.window;
        QSignalSpy one(w.Button1, &QPushButton::clicked);
        QSignalSpy two(w.Button2, &QPushButton::clicked);
        QSignalSpy three(w.Button3, &QPushButton::clicked);
        // Each button has had the focus, which must not leave it the default.
        for (QPushButton* button : {w.Button1, w.Button2, w.Button3})
            button->setFocus(Qt::TabFocusReason);
        // Each of the four edits gets all three keys, twelve in all, and the click counts are
        // checked once at the end.
        for (QLineEdit* edit : {w.Edit1, w.Edit2, w.Edit3, w.Edit4}) {
            edit->setFocus();
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(edit, key);
        }
        QCOMPARE(one.count() + two.count() + three.count(), 0);
        for (QPushButton* button : {w.Button1, w.Button2, w.Button3})
            QVERIFY(!button->isDefault());
        QVERIFY(w.isVisible()); // Escape closes nothing
    }

    void firstPressDrawsVertexOne()
    {
        WindowFixture f;
        f.ClickAt(100, 50);
        const QImage* picture = f.window->Image1->Picture();
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(705, 481));
        QCOMPARE(f.window->Store().VertexCount, 1);
        // Vertices are stored from index 1, so the index is the number drawn beside the circle.
        QCOMPARE(f.window->Store().Vertices[1].X, 100);
        QCOMPARE(f.window->Store().Vertices[1].Y, 50);

        const QRect circleBox(95, 45, 10, 10); // (95, 45) up to (105, 55)
        const QFontMetrics metrics(f.window->Image1->font());
        // The number's box starts 20 pixels left of and 10 above the point pressed: 100 - 20 = 80
        // and 50 - 10 = 40. Its size depends on the font, so it is measured.
        const QRect numberBox(80, 40, metrics.horizontalAdvance('1'), metrics.height());
        int outline = 0;
        int digit = 0;
        // Sorts every pixel that is not white into the outline, the number or a stray one, so
        // anything drawn outside the two boxes fails the test.
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                const QRgb pixel = f.PixelAt(x, y);
                if (pixel == 0xFFFFFF)
                    continue;
                // Where a wide digit makes the boxes overlap, the pixel counts as part of the
                // number, because text may be smoothed to greys while the outline must be pure
                // black.
                if (circleBox.contains(x, y) && !numberBox.contains(x, y)) {
                    QCOMPARE(pixel, QRgb(0x000000));
                    ++outline;
                } else if (numberBox.contains(x, y)) {
                    ++digit;
                } else {
                    QFAIL(qPrintable(QString("stray pixel at %1, %2").arg(x).arg(y)));
                }
            }
        }
        // A lower limit instead of an exact count; it rules out a circle that is missing or mostly
        // broken.
        QVERIFY(outline >= 20);
        QVERIFY(digit > 0);
        QCOMPARE(f.PixelAt(100, 50), QRgb(0xFFFFFF)); // filled white inside
        // The outline reaches every side of its box and no further.
        const auto inkInColumn = [&](int x) {
            for (int y = 45; y < 55; ++y)
                if (f.PixelAt(x, y) == 0x000000)
                    return true;
            return false;
        };
        const auto inkInRow = [&](int y) {
            for (int x = 95; x < 105; ++x)
                if (f.PixelAt(x, y) == 0x000000)
                    return true;
            return false;
        };
        // The box is half open: 10 pixels from 95 end at 104. Ink in column 105 or row 55 would
        // already have been reported as stray.
        QVERIFY(inkInColumn(95) && inkInColumn(104) && inkInRow(45) && inkInRow(54));
    }

    // clang-format off
    void anyButtonAndModifierPlacesAVertex_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
        QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers();
        QTest::newRow("shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("ctrl right") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("alt middle") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::AltModifier);
        // All modifiers held at once, to show that no combination is reserved for something else.
        QTest::newRow("all three") << Qt::LeftButton
                                   << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    }
    // clang-format on

    void anyButtonAndModifierPlacesAVertex()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        WindowFixture f;
        // The two points lie near opposite corners of the 705 by 481 area. For this one the
        // number's box starts at (-10, -5).
        f.ClickAt(10, 5, button, modifiers);
        f.ClickAt(700, 470, button, modifiers);
        QCOMPARE(f.window->Store().VertexCount, 2);
        QCOMPARE(f.window->Store().Vertices[1].X, 10); // the number's box starts outside and is clipped
        QCOMPARE(f.window->Store().Vertices[1].Y, 5);
        QCOMPARE(f.window->Store().Vertices[2].X, 700);
        QCOMPARE(f.window->Store().Vertices[2].Y, 470);
        QCOMPARE(f.PixelAt(5, 5), QRgb(0x000000)); // left edge of the first circle
    }

    void doubleClickPlacesTwoVertices()
    {
        WindowFixture f;
        // Through the window, as the window system delivers it: press, release, second press.
        const QPoint at = f.window->Image1->mapTo(f.window.get(), QPoint(200, 200));
        QTest::mouseDClick(f.window->windowHandle(), Qt::LeftButton, {}, at);
        // The second press of a double click counts like any other, and a vertex may stand on the
        // same point as an earlier one.
        QCOMPARE(f.window->Store().VertexCount, 2);
        QCOMPARE(f.window->Store().Vertices[2].X, 200);
        QCOMPARE(f.window->Store().Vertices[2].Y, 200);
    }

    void pressBeyondTheHundredthIsIgnored()
    {
        WindowFixture f;
        // Fills the picture in rows of 20, 33 pixels apart, with 80 between rows. The twentieth
        // vertex is at x = 30 + 19 * 33 = 657 and the next one starts a new row at (30, 110).
        for (int i = 0; i < MaxVertices; ++i)
            f.ClickAt(30 + (i % 20) * 33, 30 + (i / 20) * 80);
        QCOMPARE(f.window->Store().VertexCount, MaxVertices);
        // Held by value, so later drawing on the window's picture does not change it.
        const QImage before = *f.window->Image1->Picture();
        // An empty spot below the last row, where a circle or number drawn by mistake would alter
        // the picture.
        f.ClickAt(600, 450);
        QCOMPARE(f.window->Store().VertexCount, MaxVertices);
        QCOMPARE(*f.window->Image1->Picture(), before);
    }

    void multiDigitNumbersStartAtTheSamePlace()
    {
        WindowFixture f;
        // Every press hits the same point, so the numbers 1 to 12 are drawn over one another.
        for (int i = 0; i < 12; ++i)
            f.ClickAt(300, 300);
        // "12" overwrites "11" from the same corner; the box grows to the right only.
        const QFontMetrics metrics(f.window->Image1->font());
        bool inkLeftOfBox = false;
        // The box starts at x = 300 - 20 = 280 and y = 300 - 10 = 290, so column 279 is the first
        // one outside it. A number centred or aligned to the right would spread into it with its
        // second digit.
        for (int y = 290; y < 290 + metrics.height(); ++y)
            inkLeftOfBox = inkLeftOfBox || f.PixelAt(279, y) != 0xFFFFFF;
        QVERIFY(!inkLeftOfBox);
        QCOMPARE(f.window->Store().Vertices[12].X, 300);
    }
};

// These tests show real widgets, so they need the application object this macro creates.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
