// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTest>

#include <algorithm>
#include <memory>

#include "graph/graphstore.h"
#include "numbers/apperror.h"
#include "roundgraph.h"
#include "rounds/groupsearch.h"
#include "rounds/rounddriver.h"
#include "rounds/roundstate.h"
#include "separatorscope.h"

// Plays the rounds on small graphs entered by hand and compares what is stored with results worked
// out in advance. A test fills a GraphStore, calls RunRounds and reads the log, total, marks and
// counters back from the same store. The group search test instead goes through StartRun,
// PlayRound and StartRound in that order, so that it can call SearchGroup once in a chosen round.
// The data rows cover ties, weights of 0 or less, rounding and unconnected graphs; the single
// tests cover repeated runs, overflow and the largest graph.
Q_DECLARE_METATYPE(TestEdges)

// A run of the rounds on a graph as the user entered it: what it logs, what
// it adds up and how many rounds it takes.
class TestRounds : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void run_data()
    {
        QTest::addColumn<int>("vertices");
        QTest::addColumn<TestEdges>("edges");
        // The log is written as (from,to,round) entries. An edge picked from both ends in one
        // round has two entries but counts once elsewhere: (1,2,1) (2,1,1) in the first row adds 5
        // once and makes 1 tree edge.
        QTest::addColumn<QString>("log");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<int>("treeEdges");
        QTest::addColumn<int>("rounds");

        QTest::newRow("two vertices") << 2 << TestEdges{{1, 2, 5}} << "(1,2,1) (2,1,1)" << 5.0 << "5" << 1 << 1;
        QTest::newRow("the typical road")
            << 3 << TestEdges{{1, 2, 4}, {2, 3, 7}, {1, 3, 9}} << "(1,2,1) (2,1,1) (3,2,1)" << 11.0 << "11" << 2 << 1;
        QTest::newRow("path joined in round 2")
            << 4 << TestEdges{{1, 2, 1}, {2, 3, 5}, {3, 4, 1}} << "(1,2,1) (2,1,1) (3,4,1) (4,3,1) (2,3,2) (3,2,2)"
            << 7.0 << "7" << 3 << 2;
        QTest::newRow("equal-weight triangle keeps the lower column")
            << 3 << TestEdges{{1, 2, 1}, {1, 3, 1}, {2, 3, 1}} << "(1,2,1) (2,1,1) (3,1,1)" << 2.0 << "2" << 2 << 1;
        // 2-3 and 1-4 both cost 5. From row 1 the walk enters row 2 at column 2, before it gets to
        // column 4, so 2-3 is found first and the equal weight found later does not replace it.
        QTest::newRow("equal weights in round 2 follow the walk")
            << 4 << TestEdges{{1, 2, 1}, {3, 4, 1}, {2, 3, 5}, {1, 4, 5}}
            << "(1,2,1) (2,1,1) (3,4,1) (4,3,1) (2,3,2) (3,2,2)" << 7.0 << "7" << 3 << 2;
        QTest::newRow("negative weight is no edge")
            << 3 << TestEdges{{1, 2, 5}, {2, 3, -3}, {1, 3, 4}} << "(1,3,1) (2,1,1) (3,1,1)" << 9.0 << "9" << 2 << 1;
        QTest::newRow("zero weight is no edge")
            << 3 << TestEdges{{1, 2, 5}, {2, 3, 0}, {1, 3, 4}} << "(1,3,1) (2,1,1) (3,1,1)" << 9.0 << "9" << 2 << 1;
        QTest::newRow("entered -5 between groups")
            << 4 << TestEdges{{1, 2, 1}, {3, 4, 1}, {2, 3, -5}, {1, 4, 7}}
            << "(1,2,1) (2,1,1) (3,4,1) (4,3,1) (1,4,2) (4,1,2)" << 9.0 << "9" << 3 << 2;
        // A pick of round 1 is marked as -1, the same number as this entry. Read as a mark, 2-3
        // would put all four vertices into one group and 1-4 would never be picked.
        QTest::newRow("entered -1 is not taken for a mark")
            << 4 << TestEdges{{1, 2, 1}, {3, 4, 1}, {2, 3, -1}, {1, 4, 7}}
            << "(1,2,1) (2,1,1) (3,4,1) (4,3,1) (1,4,2) (4,1,2)" << 9.0 << "9" << 3 << 2;
        QTest::newRow("decimals shown to 15 digits")
            << 3 << TestEdges{{1, 2, 0.1}, {2, 3, 0.2}} << "(1,2,1) (2,1,1) (3,2,1)" << 0.1 + 0.2 << "0.3" << 2 << 1;
        // 1 + 2^-53 + 2^-64 meets a tie in the extended format and rounds
        // down to 1, where a double sum would round up.
        QTest::newRow("extended sum rounded after each addition")
            << 3 << TestEdges{{1, 2, 1}, {2, 3, 0x1.002p-53}} << "(1,2,1) (2,3,1) (3,2,1)" << 1.0 << "1" << 2 << 1;
        QTest::newRow("seven vertices: no edge inside a group")
            << 7 << TestEdges{{1, 2, 1}, {1, 3, 1}, {2, 3, 2}, {4, 5, 1}, {6, 7, 1}, {3, 4, 10}, {5, 6, 3}}
            << "(1,2,1) (2,1,1) (3,1,1) (4,5,1) (5,4,1) (6,7,1) (7,6,1) (3,4,2) (5,6,2) (6,5,2)" << 17.0 << "17" << 6
            << 2;
        QTest::newRow("five vertices: the count never overshoots")
            << 5 << TestEdges{{1, 2, 1}, {1, 3, 1}, {2, 3, 2}, {3, 4, 5}, {4, 5, 1}}
            << "(1,2,1) (2,1,1) (3,1,1) (4,5,1) (5,4,1) (3,4,2) (4,3,2)" << 8.0 << "8" << 4 << 2;
        QTest::newRow("eight-vertex path needs a third round")
            << 8 << TestEdges{{1, 2, 1}, {2, 3, 5}, {3, 4, 1}, {4, 5, 9}, {5, 6, 1}, {6, 7, 5}, {7, 8, 1}}
            << "(1,2,1) (2,1,1) (3,4,1) (4,3,1) (5,6,1) (6,5,1) (7,8,1) (8,7,1) "
               "(2,3,2) (3,2,2) (6,7,2) (7,6,2) (4,5,3) (5,4,3)"
            << 23.0 << "23" << 7 << 3;
        // After round 1 the groups are {1,4} and {2,3}. The first picks 4-2. The second then finds
        // 3-4 first among its equal edges, but the two are joined by now, so this pick is neither
        // logged nor added.
        QTest::newRow("equal picks closing a cycle: the last is dropped")
            << 4 << TestEdges{{1, 4, 1}, {2, 3, 1}, {2, 4, 1}, {3, 4, 1}} << "(1,4,1) (2,3,1) (3,2,1) (4,1,1) (4,2,2)"
            << 3.0 << "3" << 3 << 2;
        // The joins 3, 1 and 2 add up to 6. Three tree edges are short of the five that would end
        // the run, so a second round is played, which picks nothing.
        QTest::newRow("disconnected: the forest's weight")
            << 6 << TestEdges{{1, 2, 3}, {3, 4, 2}, {4, 5, 6}, {3, 5, 1}} << "(1,2,1) (2,1,1) (3,5,1) (4,3,1) (5,3,1)"
            << 6.0 << "6" << 3 << 2;
        QTest::newRow("vertices without edges") << 3 << TestEdges{} << "" << 0.0 << "0" << 0 << 1;
        QTest::newRow("one vertex") << 1 << TestEdges{} << "" << 0.0 << "0" << 0 << 0;
        QTest::newRow("no vertex") << 0 << TestEdges{} << "" << 0.0 << "0" << 0 << 0;
    }
    // clang-format on

    void run()
    {
        QFETCH(int, vertices);
        QFETCH(TestEdges, edges);
        QFETCH(QString, log);
        QFETCH(double, total);
        QFETCH(QString, totalText);
        QFETCH(int, treeEdges);
        QFETCH(int, rounds);

        // The expected texts use a point, as in 0.3. The scope object needs its name: it then
        // lives until run() returns, where an unnamed temporary would be gone after this line.
        const SeparatorScope separator('.');
        const auto store = std::make_unique<GraphStore>();
        EnterGraph(*store, vertices, edges);
        RunRounds(*store);

        QCOMPARE(LogText(*store), log);
        // QCOMPARE on two plain doubles allows a small relative difference, which would let the
        // double just above 1 pass in the row about the extended sum.
        QCOMPARE(Exactly(store->TotalWeight), Exactly(total));
        QCOMPARE(QString::fromStdString(TotalWeightText(*store)), totalText);
        QCOMPARE(store->TreeEdges, treeEdges);
        // CurrentRound ends one past the last round played, so it is 1 when no round was played
        // and 3 after two.
        QCOMPARE(store->CurrentRound, rounds + 1);
    }

    // After a run every added pick holds -round in both cells, the weights of
    // edges never picked stand as entered, and what was entered as 0 or less
    // is no edge.
    void marksAfterRun()
    {
        const auto store = std::make_unique<GraphStore>();
        EnterGraph(*store, 5, {{1, 2, 1}, {2, 3, 5}, {3, 4, 1}, {1, 4, 5}, {4, 5, -2}, {2, 5, 8}});
        RunRounds(*store);

        QCOMPARE(LogText(*store), "(1,2,1) (2,1,1) (3,4,1) (4,3,1) (5,2,1) (2,3,2) (3,2,2)");
        const auto& cells = store->Weights;
        QCOMPARE(cells[1][2], -1.0);
        QCOMPARE(cells[2][1], -1.0);
        QCOMPARE(cells[3][4], -1.0);
        QCOMPARE(cells[4][3], -1.0);
        // Only (5,2,1) is logged for this edge, because vertex 2 picked 1 instead; both cells
        // carry the mark all the same.
        QCOMPARE(cells[2][5], -1.0);
        QCOMPARE(cells[5][2], -1.0);
        QCOMPARE(cells[2][3], -2.0);
        QCOMPARE(cells[3][2], -2.0);
        QCOMPARE(cells[1][4], 5.0);
        QCOMPARE(cells[4][1], 5.0);
        QCOMPARE(cells[4][5], 0.0);
        QCOMPARE(cells[5][4], 0.0);
        QCOMPARE(cells[1][1], 0.0);
        QCOMPARE(store->EnteredWeights[4][5], -2.0);
        QCOMPARE(store->EnteredWeights[2][3], 5.0);
    }

    // A second press starts again from the entered weights, with a fresh log
    // and total, and puts the step display back at the run's first entry.
    void secondPressRepeatsTheRun()
    {
        const auto store = std::make_unique<GraphStore>();
        EnterGraph(
            *store, 8, {{1, 2, 1}, {2, 3, 5}, {3, 4, 1}, {4, 5, 9}, {5, 6, 1}, {6, 7, 5}, {7, 8, 1}, {1, 8, 20}});
        RunRounds(*store);
        const QString firstLog = LogText(*store);
        const double firstTotal = store->TotalWeight;
        const TWeightMatrix firstMarks = store->Weights;
        store->LineCursor = 5;
        store->ShownRound = 2;

        RunRounds(*store);

        QCOMPARE(LogText(*store), firstLog);
        QCOMPARE(Exactly(store->TotalWeight), Exactly(firstTotal));
        QCOMPARE(store->TotalWeight, 23.0);
        QCOMPARE(store->TreeEdges, 7);
        QCOMPARE(store->CurrentRound, 4);
        // Weights still held the marks -1 to -3 when the second run began. Taken for weights or
        // for joined groups, they would have led to other picks and so to another matrix.
        QVERIFY(store->Weights == firstMarks);
        QCOMPARE(store->LineCursor, std::uint8_t{0});
    }

    // A shorter second run leaves nothing of the longer first one behind.
    void rerunAfterNewEntriesForgetsTheOldLog()
    {
        const auto store = std::make_unique<GraphStore>();
        EnterGraph(*store, 4, {{1, 2, 1}, {2, 3, 5}, {3, 4, 1}});
        RunRounds(*store);
        StoreEdge(*store, 2, 3, 0);
        StoreEdge(*store, 1, 3, -1);

        RunRounds(*store);

        QCOMPARE(LogText(*store), "(1,2,1) (2,1,1) (3,4,1) (4,3,1)");
        // The first run filled entries 5 and 6 with (2,3,2) and (3,2,2). The second logs only four
        // picks, so entry 5 has to be empty again.
        QCOMPARE(store->Picks[5].From, 0);
        QCOMPARE(store->TotalWeight, 2.0);
        QCOMPARE(store->TreeEdges, 2);
        QCOMPARE(store->CurrentRound, 3);
    }

    // The sum leaving the range of a double stops the run at that pick: the
    // total keeps its sum, the pick is neither marked nor logged. The next
    // run starts again from the entered weights.
    void overflowStopsTheRun()
    {
        const auto store = std::make_unique<GraphStore>();
        // The largest double is about 1.8e308, so one of these weights fits and the sum of two
        // does not. Edge 1-2 is added first; the pick (3,2) is the one that overflows.
        EnterGraph(*store, 3, {{1, 2, 1e308}, {2, 3, 1e308}});

        try {
            RunRounds(*store);
            QFAIL("the run went past the range of a double without an error");
        } catch (const AppError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), "Floating point overflow");
        }
        QCOMPARE(Exactly(store->TotalWeight), Exactly(1e308));
        QCOMPARE(LogText(*store), "(1,2,1) (2,1,1)");
        QCOMPARE(Exactly(store->Weights[3][2]), Exactly(1e308));
        QCOMPARE(store->TreeEdges, 1);

        StoreEdge(*store, 1, 2, 2);
        RunRounds(*store);
        QCOMPARE(LogText(*store), "(1,2,1) (2,1,1) (3,2,1)");
        // The gap between doubles near 1e308 is far larger than 2, so this sum is 1e308 once more.
        // The third log entry and the count of tree edges are what tell the two runs apart.
        QCOMPARE(Exactly(store->TotalWeight), Exactly(2.0 + 1e308));
        QCOMPARE(store->TreeEdges, 2);
    }

    // The walk of one group at a time, seen through SearchGroup itself after
    // the rounds before it have been played.
    // clang-format off
    void searchGroup_data()
    {
        QTest::addColumn<int>("vertices");
        QTest::addColumn<TestEdges>("edges");
        // This many rounds are played in full before the walk, which then starts at the vertex in
        // row. The listed column gives the order in which the walk enters vertices into Visited.
        QTest::addColumn<int>("roundsBefore");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("bestFrom");
        QTest::addColumn<int>("bestTo");
        QTest::addColumn<double>("bestWeight");
        QTest::addColumn<QList<int>>("listed");

        const TestEdges road{{1, 2, 4}, {2, 3, 7}, {1, 3, 9}};
        const TestEdges path{{1, 2, 1}, {2, 3, 5}, {3, 4, 1}};
        QTest::newRow("round 1: the row's cheapest") << 3 << road << 0 << 1 << 1 << 2 << 4.0 << QList<int>{1};
        QTest::newRow("round 1: lower column among equals")
            << 3 << TestEdges{{1, 2, 1}, {1, 3, 1}, {2, 3, 1}} << 0 << 3 << 3 << 1 << 1.0 << QList<int>{3};
        QTest::newRow("round 1: a negative weight is never a candidate")
            << 3 << TestEdges{{1, 2, 5}, {2, 3, -3}, {1, 3, 4}} << 0 << 2 << 2 << 1 << 5.0 << QList<int>{2};
        // BestFrom and BestTo start at 99 in every row.
        QTest::newRow("no candidate leaves the pick alone")
            << 3 << TestEdges{{1, 2, 1}, {1, 3, -2}} << 0 << 3 << 99 << 99 << 0.0 << QList<int>{3};
        QTest::newRow("round 2: the walk follows round 1's marks")
            << 4 << path << 1 << 1 << 2 << 3 << 5.0 << QList<int>{1, 2};
        QTest::newRow("round 2: a group walked from its lowest vertex")
            << 4 << path << 1 << 3 << 3 << 2 << 5.0 << QList<int>{3, 4};
        TestEdges square = path;
        square.push_back({1, 4, 5});
        QTest::newRow("round 2: a row reached early beats a later equal column")
            << 4 << square << 1 << 1 << 2 << 3 << 5.0 << QList<int>{1, 2};
        // The marks on 1-3 and 2-3 lead the walk through 1, 3, 2, and row 2 finds column 4 at 5.
        // Row 1 gets to its own column 4, also at 5, only afterwards; finishing row 1 first would
        // give the pick 1-4.
        QTest::newRow("round 2: the walk goes deep before the start row's later columns")
            << 5 << TestEdges{{1, 3, 1}, {2, 3, 1}, {4, 5, 1}, {1, 4, 5}, {2, 4, 5}} << 1 << 1 << 2 << 4 << 5.0
            << QList<int>{1, 3, 2};
        QTest::newRow("round 2: edges inside the group are no candidates")
            << 7 << TestEdges{{1, 2, 1}, {1, 3, 1}, {2, 3, 2}, {4, 5, 1}, {6, 7, 1}, {3, 4, 10}, {5, 6, 3}} << 1 << 1
            << 3 << 4 << 10.0 << QList<int>{1, 2, 3};
        // From 3 the walk takes the mark of round 2 to 2 and the mark of round 1 on to 1. It then
        // comes back for 4, whose edge 4-5 at 9 is the only way out.
        QTest::newRow("round 3: marks of rounds 1 and 2 both joined")
            << 8 << TestEdges{{1, 2, 1}, {2, 3, 5}, {3, 4, 1}, {4, 5, 9}, {5, 6, 1}, {6, 7, 5}, {7, 8, 1}} << 2 << 3
            << 4 << 5 << 9.0 << QList<int>{3, 2, 1, 4};
    }
    // clang-format on

    void searchGroup()
    {
        QFETCH(int, vertices);
        QFETCH(TestEdges, edges);
        QFETCH(int, roundsBefore);
        QFETCH(int, row);
        QFETCH(int, bestFrom);
        QFETCH(int, bestTo);
        QFETCH(double, bestWeight);
        QFETCH(QList<int>, listed);

        const auto store = std::make_unique<GraphStore>();
        EnterGraph(*store, vertices, edges);
        const auto state = std::make_unique<RoundState>();
        StartRun(*store, *state);
        for (int round = 0; round < roundsBefore; ++round)
            QVERIFY(PlayRound(*store, *state));
        // SearchGroup is called directly here, so the test has to open the round itself, once the
        // earlier rounds have left their marks.
        StartRound(*store, *state);
        // No row has a vertex 99, so a pick that SearchGroup leaves untouched can be told from one
        // it has written.
        store->BestFrom = 99;
        store->BestTo = 99;
        SearchGroup(*store, *state, row);

        QCOMPARE(store->BestFrom, bestFrom);
        QCOMPARE(store->BestTo, bestTo);
        QCOMPARE(Exactly(store->BestWeight), Exactly(bestWeight));
        QList<int> actualListed;
        // Slots count from 1 and the first 0 ends the list. The bound is needed too, since a list
        // of MaxVertices entries has no 0 behind it.
        for (int slot = 1; slot <= MaxVertices && store->Visited[slot] != 0; ++slot)
            actualListed << store->Visited[slot];
        QCOMPARE(actualListed, listed);
        for (int vertex = 1; vertex <= vertices; ++vertex)
            QCOMPARE(IsListed(*store, *state, vertex), listed.contains(vertex));
    }

    // Each vertex stands in Visited once per round, so a round of 100
    // vertices fills it exactly; the log of the longest runs needs more than
    // 100 entries and still ends with an empty one.
    void capacities()
    {
        const auto store = std::make_unique<GraphStore>();
        // Pairs joined in round 1 at weight 1; then each pair picks the next
        // pair, every join picked from both ends, at weights rising by pair.
        EnterGraph(*store, MaxVertices, {});
        for (int vertex = 1; vertex < MaxVertices; vertex += 2)
            StoreEdge(*store, vertex, vertex + 1, 1);
        // These links turn the pairs into one path. vertex is even, so vertex % 4 is 2 or 0 and
        // the weights alternate: 2-3 costs 4, 4-5 costs 2, 6-7 costs 4.
        for (int vertex = 2; vertex < MaxVertices; vertex += 2)
            StoreEdge(*store, vertex, vertex + 1, 2 + vertex % 4);
        RunRounds(*store);

        QCOMPARE(store->TreeEdges, MaxVertices - 1);
        int entries = 0;
        while (entries < MaxPicks && store->Picks[entries + 1].From != 0)
            ++entries;
        QVERIFY2(entries > 100, qPrintable(QString::number(entries)));
        QCOMPARE(store->Picks[MaxPicks + 1].From, 0);
        QList<int> listed;
        // Each slot has to be filled in the last round, so the loop does not stop at a 0. The
        // order depends on the walk, hence the sort before the comparison.
        for (int slot = 1; slot <= MaxVertices; ++slot)
            listed << store->Visited[slot];
        std::sort(listed.begin(), listed.end());
        for (int vertex = 1; vertex <= MaxVertices; ++vertex)
            QCOMPARE(listed[vertex - 1], vertex);
    }
};

QTEST_APPLESS_MAIN(TestRounds)
#include "tst_rounds.moc"
