// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/rastercanvas.h"
#include "graph/graphstore.h"
#include "numbers/apperror.h"
#include "session/graphsession.h"

namespace {

// Text boxes of 7 pixels per character and 13 high; measuring raises an
// error with the given message while failing is set, as a browser's text
// drawing may.
class FailingText : public TextPainter {
public:
    // The test switches this on and off after the canvas has been given the painter, so the same
    // canvas can place vertices, fail once and then work again.
    bool failing = false;
    std::string message = "no text today";

    TextSize Measure(const std::string& text) override
    {
        if (failing)
            throw AppError(message);
        return {7 * static_cast<int>(text.size()), 13};
    }
    // Numbers leave no ink, so a black pixel found on the canvas cannot come from a digit.
    void Paint(PixelImage&, int, int, const std::string&) override { }
};

// Returns a copy, so the picture from before a press can still be compared after the canvas has
// been drawn on again.
std::vector<std::uint32_t> PixelsOf(const RasterCanvas& canvas)
{
    // Both factors are widened before they are multiplied, so the product is not formed in int;
    // 705 by 481 gives 339105 pixels.
    return {canvas.Pixels(), canvas.Pixels() + std::size_t(canvas.Width()) * std::size_t(canvas.Height())};
}

} // namespace

// What the handlers both front-ends call give back, and what a failing press
// leaves behind.
class TestSession : public QObject {
    Q_OBJECT

private slots:
    // A row holds the edges entered first, the one press under test and the outcome that press
    // must give. Edges and presses are single strings that outcome() splits at spaces.
    void outcome_data()
    {
        QTest::addColumn<QStringList>("edges");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("totalShown");
        QTest::addColumn<QString>("total");

        // These two edges are the only way to join the three vertices, so the total is 4 + 7 = 11.
        const QStringList path = {"1 2 4", "2 3 7"};
        QTest::newRow("Алгоритм shows its total") << path << "Алгоритм"
                                                  << "" << true << "11";
        // Each weight fits a double, but their sum of 2e308 is above the largest one, about
        // 1.8e308. The edges are therefore accepted and only the run fails.
        QTest::newRow("Алгоритм beyond a double shows none") << QStringList{"1 2 1e308", "2 3 1e308"} << "Алгоритм"
                                                             << "Floating point overflow." << false << "";
        QTest::newRow("Ввод with a weight that is not a number")
            << path << "Ввод 1 3 x"
            << "'x' is not a valid floating point value." << false << "";
        QTest::newRow("Ввод accepted") << path << "Ввод 1 3 9"
                                       << "" << false << "";
        QTest::newRow("Вывод before a run") << path << "Вывод"
                                            << "" << false << "";
        // This word matches no button name, so outcome() takes its last branch and presses the
        // drawing area.
        QTest::newRow("a press on the drawing area") << path << "press"
                                                     << "" << false << "";
    }

    void outcome()
    {
        QFETCH(QStringList, edges);
        QFETCH(QString, press);
        QFETCH(QString, error);
        QFETCH(bool, totalShown);
        QFETCH(QString, total);

        BlankCanvas canvas;
        GraphSession session(canvas, 4, 4);
        session.FormCreate();
        // The vertices stand at x = 0, 100 and 200 and get the numbers 1 to 3 that the edges refer
        // to.
        for (int i = 0; i < 3; ++i)
            session.Image1MouseDown(100 * i, 50);
        for (const QString& edge : edges) {
            const QStringList texts = edge.split(' ');
            // Every edge must go in without an error; otherwise a failed setup could pass for the
            // outcome of the press under test.
            QCOMPARE(session.Button1Click(texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString()).error,
                std::string());
        }

        HandlerOutcome outcome;
        const QStringList words = press.split(' ');
        if (words[0] == "Алгоритм")
            outcome = session.Button2Click();
        else if (words[0] == "Вывод")
            outcome = session.Button3Click();
        else if (words[0] == "Ввод")
            outcome = session.Button1Click(words[1].toStdString(), words[2].toStdString(), words[3].toStdString());
        else
            outcome = session.Image1MouseDown(300, 300);

        QCOMPARE(QString::fromStdString(outcome.error), error);
        // The flag can be derived from the text here because each failing row has a message. An
        // error without one is covered by placementAllOrNothing.
        QCOMPARE(outcome.failed, !error.isEmpty());
        QCOMPARE(outcome.totalShown, totalShown);
        QCOMPARE(QString::fromStdString(outcome.total), total);
        // The user is told something after a success and after an error alike.
        QVERIFY(!outcome.told.empty());
    }

    // The session owns the grid's rows: an entry lists its texts there, one
    // row per press.
    void entriesListedInTheSessionsGrid()
    {
        BlankCanvas canvas;
        GraphSession session(canvas, 4, 4);
        session.FormCreate();
        session.Image1MouseDown(10, 10);
        session.Image1MouseDown(90, 10);
        session.Button1Click("9", "1", "4");
        session.Button1Click("2", "1", "3");

        // Two presses give rows 1 and 2 below row 0. Cell takes the column first. The first press
        // names vertex 9 where only two exist, so its cell stays empty, yet it uses up row 1 and
        // the accepted entry lands in row 2.
        QCOMPARE(session.Grid().RowCount(), 3);
        QCOMPARE(session.Grid().Cell(1, 1), std::string());
        QCOMPARE(session.Grid().Cell(1, 2), std::string("2"));
        QCOMPARE(session.Grid().Cell(2, 2), std::string("1"));
        QCOMPARE(session.Grid().Cell(3, 2), std::string("3"));
    }

    // A number that cannot be drawn ends the press before anything is
    // counted, stored or drawn, and is reported as an error even when its
    // message is empty; once it can, the next press places the vertex that
    // one would have.
    void placementAllOrNothing_data()
    {
        QTest::addColumn<int>("placedBefore");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");
        // The expected error is the thrown message with a full stop added; an empty message gets
        // none, as the last row shows.
        QTest::newRow("on a blank picture") << 0 << "no text today"
                                            << "no text today.";
        QTest::newRow("after three vertices") << 3 << "no text today"
                                              << "no text today.";
        QTest::newRow("an error with no message") << 1 << ""
                                                  << "";
    }

    void placementAllOrNothing()
    {
        QFETCH(int, placedBefore);
        QFETCH(QString, message);
        QFETCH(QString, error);
        FailingText text;
        text.message = message.toStdString();
        RasterCanvas canvas(705, 481, text);
        GraphSession session(canvas, 4, 4);
        session.FormCreate();
        for (int i = 1; i <= placedBefore; ++i)
            session.Image1MouseDown(100 * i, 100);
        // A copy of the store, because the session's own is what the next press may change.
        const auto before = std::make_unique<GraphStore>(session.Store());
        const std::vector<std::uint32_t> pixels = PixelsOf(canvas);
        const std::size_t operations = canvas.OperationCount();

        // Set only now, since the earlier vertices had to be measured and drawn successfully.
        text.failing = true;
        const HandlerOutcome failed = session.Image1MouseDown(300, 200);
        QVERIFY(failed.failed);
        QCOMPARE(QString::fromStdString(failed.error), error);
        QCOMPARE(QString::fromStdString(failed.told), "Ошибка: вершина не поставлена, рисунок не изменился.");
        QCOMPARE(session.Store().VertexCount, before->VertexCount);
        const auto samePoint = [](const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; };
        // The whole array is compared, not just the counted part, so a point written past the
        // count without being counted would show.
        QVERIFY(
            std::equal(before->Vertices.begin(), before->Vertices.end(), session.Store().Vertices.begin(), samePoint));
        // The count also catches drawing that leaves the pixels as they were, such as white on
        // white.
        QCOMPARE(canvas.OperationCount(), operations);
        QVERIFY(PixelsOf(canvas) == pixels);

        text.failing = false;
        const HandlerOutcome placed = session.Image1MouseDown(300, 200);
        QVERIFY(!placed.failed);
        QCOMPARE(placed.error, std::string());
        // The failed press uses up no number: after three vertices this one is the fourth.
        QCOMPARE(QString::fromStdString(placed.told),
            QString("Вершина %1 поставлена в точке 300, 200.").arg(placedBefore + 1));
        // The left edge of the circle, 5 pixels from the centre: 300 - 5 = 295.
        QCOMPARE(canvas.PixelAt(295, 200), clBlack);
    }
};

// No application object is created; the session and its canvases are run here without widgets.
QTEST_APPLESS_MAIN(TestSession)
#include "tst_session.moc"
