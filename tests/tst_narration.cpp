// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTest>

#include <bit>

#include "display/narration.h"
#include "drawing/canvas.h"
#include "graph/graphstore.h"
#include "separatorscope.h"
#include "session/graphsession.h"

namespace {

// The session both front-ends run, and the sentences its handlers tell.
class Story {
public:
    // Gets one entry per handler call rather than per step, so "vertices 4" adds four sentences. A
    // handler that refuses its input adds one too.
    QStringList told;

    // FormCreate runs once, before the first step can reach a handler.
    Story() { session_.FormCreate(); }

    // One step: "v X Y" a press on the drawing area, "e A B W" a press of
    // "Ввод" with the three texts, "run" "Алгоритм", "show" "Вывод";
    // "vertices N" presses until there are N vertices, each at a point of
    // its own; "star N" N vertices and the edges 1–k of weight k − 1.
    void Play(const QString& step)
    {
        // Splitting at single spaces means a step's texts can't hold a space themselves. "2,5",
        // "1e3" and "x" come through whole.
        const QStringList words = step.split(' ');
        const QString& command = words.first();
        if (command == "v") {
            Vertex(words.at(1).toInt(), words.at(2).toInt());
        } else if (command == "e") {
            // The three texts go on unparsed, so rows can hand the session something that is not a
            // number and get its own answer to it.
            Edge(words.at(1), words.at(2), words.at(3));
        } else if (command == "run") {
            Tell(session_.Button2Click());
        } else if (command == "show") {
            Tell(session_.Button3Click());
        } else if (command == "vertices") {
            // The count is read afresh on every pass, so the step tops up whatever is already
            // there. N must not exceed 100: the session refuses the 101st vertex, the count would
            // stay at 100 and the loop would not end. For the k-th press, counted from 0, x is 7k,
            // at most 693 for k = 99, so no two points coincide.
            while (session_.Store().VertexCount < words.at(1).toInt())
                Vertex(session_.Store().VertexCount * 7 % 700, session_.Store().VertexCount * 4 % 480);
        } else if (command == "star") {
            // The edges below name vertices 1 to N, so this step expects a story with no vertices
            // yet.
            for (int k = 1; k <= words.at(1).toInt(); ++k)
                Vertex(10 * k, 10 * k);
            // Vertices 2 to N have one edge each, so the first round picks them all. The total is
            // 1 + 2 + … + (N − 1), for instance 15 for N = 6.
            for (int k = 2; k <= words.at(1).toInt(); ++k)
                Edge("1", QString::number(k), QString::number(k - 1));
        } else {
            // QFAIL marks the test as failed but returns from Play alone; the caller has to look
            // at the failure itself and stop.
            QFAIL(qPrintable("unknown step " + step));
        }
    }

private:
    void Vertex(int x, int y) { Tell(session_.Image1MouseDown(x, y)); }

    void Edge(const QString& first, const QString& second, const QString& weight)
    {
        Tell(session_.Button1Click(first.toStdString(), second.toStdString(), weight.toStdString()));
    }

    void Tell(const HandlerOutcome& outcome) { told << QString::fromStdString(outcome.told); }

    // Members are initialised in the order they are declared, so the canvas has to stand before
    // the session that receives it.
    BlankCanvas drawing_;
    GraphSession session_{drawing_, 4, 4};
};

// A triangle settled in one round: vertices 1 and 2 both pick the edge of weight 4, vertex 3 picks
// the one of weight 7, and 9 is left out, for a total of 11. "run" has to stay last, because one
// row takes the first six steps to get the graph without a run.
const QStringList typicalRoad = {"v 100 50", "v 300 80", "v 200 300", "e 1 2 4", "e 2 3 7", "e 1 3 9", "run"};
// Round 1 joins 1–2 and 3–4 with weights 1 and 2. Round 2 joins the two pairs through 2–3 with
// weight 5, for a total of 8.
const QStringList twoRounds = {"vertices 4", "e 1 2 1", "e 3 4 2", "e 2 3 5", "run"};

} // namespace

// The sentence each handler tells, through the session both front-ends run.
class TestNarration : public QObject {
    Q_OBJECT

private slots:
    void told_data()
    {
        QTest::addColumn<QStringList>("steps");
        // The decimal separator in force while the row plays, for reading the typed weight and for
        // telling it.
        QTest::addColumn<char>("separator");
        // The sentences of the last steps, as many as listed.
        QTest::addColumn<QStringList>("expected");

        // clang-format off
        QTest::newRow("the typical road, step by step") << (typicalRoad + QStringList{"show", "show", "show"}) << '.'
            << QStringList{
                   "Вершина 1 поставлена в точке 100, 50.",
                   "Вершина 2 поставлена в точке 300, 80.",
                   "Вершина 3 поставлена в точке 200, 300.",
                   "Ребро 1–2 с весом 4 нарисовано.",
                   "Ребро 2–3 с весом 7 нарисовано.",
                   "Ребро 1–3 с весом 9 нарисовано.",
                   "Алгоритм: выбрано 2 ребра за 1 раунд, «Мин.вес» 11.",
                   "Вывод, раунд 1: короткие штрихи от вершины 1 к 2, от 2 к 1 и от 3 к 2.",
                   "Вывод, раунд 1: выбранные рёбра 1–2 и 3–2 во всю длину. Показ закончен.",
                   "Вывод: всё уже показано, рисунок не изменился.",
               };
        QTest::newRow("the 100th vertex") << QStringList{"vertices 99", "v 704 480"} << '.'
            << QStringList{"Вершина 100 поставлена в точке 704, 480."};
        // The refusal leaves the count at 100, and the sentence names that count rather than the
        // point pressed.
        QTest::newRow("the 101st vertex changes nothing") << QStringList{"vertices 100", "v 5 5"} << '.'
            << QStringList{"Вершин уже 100, новая не поставлена; рисунок не изменился."};

        // The sentence tells the number that was read, 1000, not the text that was typed.
        QTest::newRow("weight as the core reads it") << QStringList{"vertices 2", "e 1 2 1e3"} << '.'
            << QStringList{"Ребро 1–2 с весом 1000 нарисовано."};
        QTest::newRow("weight with a decimal comma") << QStringList{"vertices 2", "e 1 2 2,5"} << ','
            << QStringList{"Ребро 1–2 с весом 2,5 нарисовано."};
        // 1–2 and 2–1 are one edge with one weight. The sentence names the ends in the order of
        // the latest entry and still knows the weight it replaced.
        QTest::newRow("edge overwritten from its other end") << QStringList{"vertices 2", "e 1 2 4", "e 2 1 7"} << '.'
            << QStringList{"Ребро 2–1 нарисовано снова: вес 7 вместо 4."};
        QTest::newRow("edge entered again with its weight") << QStringList{"vertices 2", "e 1 2 4", "e 1 2 4"} << '.'
            << QStringList{"Ребро 1–2 с весом 4 нарисовано снова, вес прежний."};
        // Weight 0 is an entered weight like any other. Taking a stored 0 to mean "no edge yet"
        // would lose the word «снова» here.
        QTest::newRow("edge entered again after weight 0") << QStringList{"vertices 2", "e 1 2 0", "e 1 2 3"} << '.'
            << QStringList{"Ребро 1–2 с весом 0 нарисовано.", "Ребро 1–2 нарисовано снова: вес 3 вместо 0."};
        QTest::newRow("weight 0 entered again") << QStringList{"vertices 2", "e 1 2 0", "e 2 1 0"} << '.'
            << QStringList{"Ребро 2–1 с весом 0 нарисовано снова, вес прежний."};
        QTest::newRow("edge entered again after a negative weight")
            << QStringList{"vertices 2", "e 1 2 -2", "e 2 1 3"} << '.'
            << QStringList{"Ребро 1–2 с весом -2 нарисовано.", "Ребро 2–1 нарисовано снова: вес 3 вместо -2."};
        // The counterpart of the rows above: 1–3 was not entered before, so a 0 on its neighbour
        // 1–2 must not make it sound repeated.
        QTest::newRow("an edge of its own beside one entered with weight 0")
            << QStringList{"vertices 3", "e 1 2 0", "e 1 3 5"} << '.'
            << QStringList{"Ребро 1–3 с весом 5 нарисовано."};
        // Both the vertex and the weight are wrong here. The answer about vertex 3 shows that the
        // vertices are checked before the weight is parsed.
        QTest::newRow("first vertex beyond the count, weight never read") << QStringList{"vertices 2", "e 3 1 x"} << '.'
            << QStringList{"Вершины 3 нет, ребро не нарисовано; рисунок не изменился."};
        // Vertices are numbered from 1, so 0 is answered like a number beyond the count.
        QTest::newRow("second vertex 0") << QStringList{"vertices 2", "e 1 0 4"} << '.'
            << QStringList{"Вершины 0 нет, ребро не нарисовано; рисунок не изменился."};
        QTest::newRow("both ends the same vertex") << QStringList{"vertices 2", "e 2 2 4"} << '.'
            << QStringList{"Оба конца ребра в вершине 2, ребро не нарисовано; рисунок не изменился."};
        QTest::newRow("weight that is not a number") << QStringList{"vertices 2", "e 1 2 x"} << '.'
            << QStringList{"Ошибка: ребро не нарисовано, рисунок не изменился."};
        QTest::newRow("vertex that is not a number") << QStringList{"vertices 2", "e y 2 4"} << '.'
            << QStringList{"Ошибка: ребро не нарисовано, рисунок не изменился."};

        // With no vertices there is nothing left unjoined, so the sentence about a disconnected
        // graph stays out.
        QTest::newRow("run with no vertices, then nothing to show") << QStringList{"run", "show"} << '.'
            << QStringList{"Алгоритм: ни одно ребро не выбрано, «Мин.вес» 0.",
                           "Вывод: выбранных рёбер нет, рисунок не изменился."};
        QTest::newRow("nothing to show before a run") << (typicalRoad.mid(0, 6) + QStringList{"show"}) << '.'
            << QStringList{"Вывод: выбранных рёбер нет, рисунок не изменился."};
        QTest::newRow("run total with a decimal comma") << QStringList{"vertices 2", "e 1 2 2,5", "run"} << ','
            << QStringList{"Алгоритм: выбрано 1 ребро за 1 раунд, «Мин.вес» 2,5."};
        QTest::newRow("one vertex, connected with no pick") << QStringList{"vertices 1", "run"} << '.'
            << QStringList{"Алгоритм: ни одно ребро не выбрано, «Мин.вес» 0."};
        QTest::newRow("disconnected graph, no edge") << QStringList{"vertices 3", "run"} << '.'
            << QStringList{"Алгоритм: ни одно ребро не выбрано, «Мин.вес» 0. "
                           "Граф несвязный: рёбра соединили не все вершины."};
        // An edge of negative weight is drawn but not picked, so the two vertices count as
        // unjoined although an edge lies between them.
        QTest::newRow("disconnected graph, no positive weight") << QStringList{"vertices 2", "e 1 2 -1", "run"} << '.'
            << QStringList{"Алгоритм: ни одно ребро не выбрано, «Мин.вес» 0. "
                           "Граф несвязный: рёбра соединили не все вершины."};
        QTest::newRow("disconnected graph, one pick") << QStringList{"vertices 4", "e 1 2 4", "run"} << '.'
            << QStringList{"Алгоритм: выбрано 1 ребро за 1 раунд, «Мин.вес» 4. "
                           "Граф несвязный: рёбра соединили не все вершины."};
        // The picks leave three parts: 1–2, 3–4–5 and the lone vertex 6. The total is 4 + 1 + 2 =
        // 7, and the count stays at one round although parts remain.
        QTest::newRow("disconnected graph, several picks")
            << QStringList{"vertices 6", "e 1 2 4", "e 3 4 1", "e 4 5 2", "run"} << '.'
            << QStringList{"Алгоритм: выбрано 3 ребра за 1 раунд, «Мин.вес» 7. "
                           "Граф несвязный: рёбра соединили не все вершины."};
        QTest::newRow("5 edges") << QStringList{"star 6", "run"} << '.'
            << QStringList{"Алгоритм: выбрано 5 рёбер за 1 раунд, «Мин.вес» 15."};
        QTest::newRow("12 edges") << QStringList{"star 13", "run"} << '.'
            << QStringList{"Алгоритм: выбрано 12 рёбер за 1 раунд, «Мин.вес» 78."};
        // A path of 32 vertices whose lightest edges join pairs, then pairs of
        // pairs, and so on: five rounds, the rounds' word in its third form.
        QStringList halving{"vertices 32"};
        for (int i = 1; i < 32; ++i) {
            // The hundreds set the round and i keeps the weights distinct; at most 31, it can't
            // lift an edge into the next hundred. Edge 1 weighs 101, edge 2 weighs 202, edge 3
            // weighs 103 and edge 16 weighs 516. The rounds pick 16, 8, 4, 2 and 1 edges, which
            // gives 5700 from the hundreds and 496 from the sum of i, together 6196.
            const int weight = 100 * (std::countr_zero(static_cast<unsigned>(i)) + 1) + i;
            halving << QString("e %1 %2 %3").arg(i).arg(i + 1).arg(weight);
        }
        QTest::newRow("31 edges in 5 rounds") << (halving + QStringList{"run"}) << '.'
            << QStringList{"Алгоритм: выбрано 31 ребро за 5 раундов, «Мин.вес» 6196."};
        QTest::newRow("21 edges") << QStringList{"star 22", "run"} << '.'
            << QStringList{"Алгоритм: выбрано 21 ребро за 1 раунд, «Мин.вес» 231."};
        // Either weight fits a double, but their sum of 2e308 does not, so the edges are accepted
        // and it is the run that reports the error.
        QTest::newRow("total beyond a double")
            << QStringList{"vertices 3", "e 1 2 1e308", "e 2 3 1e308", "run"} << '.'
            << QStringList{"Ошибка: алгоритм остановлен, «Мин.вес» не изменился."};

        // A round takes two presses, strokes first and then whole edges, so the fifth press finds
        // nothing left. In round 2 the strokes come from the joined parts: 1–2 reaches out from
        // vertex 2 and 3–4 from vertex 3.
        QTest::newRow("two rounds shown") << (twoRounds + QStringList{"show", "show", "show", "show", "show"}) << '.'
            << QStringList{
                   "Алгоритм: выбрано 3 ребра за 2 раунда, «Мин.вес» 8.",
                   "Вывод, раунд 1: короткие штрихи от вершины 1 к 2, от 2 к 1, от 3 к 4 и от 4 к 3.",
                   "Вывод, раунд 1: выбранные рёбра 1–2 и 3–4 во всю длину.",
                   "Вывод, раунд 2: короткие штрихи от вершины 2 к 3 и от 3 к 2.",
                   "Вывод, раунд 2: выбранное ребро 2–3 во всю длину. Показ закончен.",
                   "Вывод: всё уже показано, рисунок не изменился.",
               };
        // Both vertices pick the same edge, so there are two strokes but one edge, told in the
        // singular.
        QTest::newRow("a one-pick round") << QStringList{"vertices 2", "e 1 2 4", "run", "show", "show"} << '.'
            << QStringList{"Вывод, раунд 1: короткие штрихи от вершины 1 к 2 и от 2 к 1.",
                           "Вывод, раунд 1: выбранное ребро 1–2 во всю длину. Показ закончен."};
        // The first display is finished before edge 1–3 drops to weight 1. The second run then
        // picks 1–3 and 1–2, 1 + 4 = 5, and the next press tells round 1 again instead of «всё уже
        // показано».
        QTest::newRow("a new run starts the display over")
            << (typicalRoad + QStringList{"show", "show", "e 1 3 1", "run", "show"}) << '.'
            << QStringList{"Ребро 1–3 нарисовано снова: вес 1 вместо 9.",
                           "Алгоритм: выбрано 2 ребра за 1 раунд, «Мин.вес» 5.",
                           "Вывод, раунд 1: короткие штрихи от вершины 1 к 3, от 2 к 1 и от 3 к 1."};
        // clang-format on
    }

    void told()
    {
        QFETCH(QStringList, steps);
        QFETCH(char, separator);
        QFETCH(QStringList, expected);
        // Set before the story is built, so the separator holds for the session's start and for
        // every step.
        const SeparatorScope scope(separator);

        Story story;
        for (const QString& step : steps) {
            story.Play(step);
            // An unknown step fails inside Play, which returns here as usual. Without this check
            // the remaining steps would play on and the comparison would add a misleading second
            // failure.
            if (QTest::currentTestFailed())
                return;
        }
        // Keeps the start index below from going negative when fewer sentences were told than the
        // row lists.
        QCOMPARE(story.told.size() >= expected.size(), true);
        // Compares the tail alone, so rows can leave out the setup. "two rounds shown" tells 13
        // sentences and lists 6, so the comparison starts at index 7, the run's sentence.
        QCOMPARE(story.told.mid(story.told.size() - expected.size()), expected);
    }

    // Counts beyond any the window reaches (at most 99 edges, a few
    // rounds) take the same forms.
    void counted_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");

        QTest::newRow("0") << 0 << "0 рёбер";
        // A last digit of 1 takes the first form, 2 to 4 the second, and the rest, 0 included, the
        // third.
        QTest::newRow("1") << 1 << "1 ребро";
        QTest::newRow("2") << 2 << "2 ребра";
        QTest::newRow("4") << 4 << "4 ребра";
        QTest::newRow("5") << 5 << "5 рёбер";
        // 11 to 14 take the third form in spite of their last digit.
        QTest::newRow("11") << 11 << "11 рёбер";
        QTest::newRow("12") << 12 << "12 рёбер";
        QTest::newRow("14") << 14 << "14 рёбер";
        QTest::newRow("21") << 21 << "21 ребро";
        QTest::newRow("22") << 22 << "22 ребра";
        QTest::newRow("101") << 101 << "101 ребро";
        // The exception goes by the last two digits: 111 and 112 follow 11 and 12, while 101 and
        // 122 follow 1 and 22.
        QTest::newRow("111") << 111 << "111 рёбер";
        QTest::newRow("112") << 112 << "112 рёбер";
        QTest::newRow("122") << 122 << "122 ребра";
    }

    void counted()
    {
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(Counted(count, "ребро", "ребра", "рёбер")), expected);
    }
};

QTEST_APPLESS_MAIN(TestNarration)
#include "tst_narration.moc"
