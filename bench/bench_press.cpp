// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// A whole press of "Алгоритм" through the window, on the complete 100-vertex
// graph entered by clicks and typing, against a click on a button that does
// nothing (the floor of any press). One frame at 60 Hz is 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <vector>

#include "app/tform1.h"
#include "completegraph.h"
#include "ratioreporter.h"
#include "rules/conversions.h"

namespace {

double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

// The window with the benchmark graph, placed and entered as a user would.
TForm1& WindowWithCompleteGraph()
{
    static TForm1* window = [] {
        auto* form = new TForm1;
        form->show();
        auto graph = std::make_unique<GraphStore>();
        EnterCompleteGraph(*graph);
        for (int v = 1; v <= graph->VertexCount; ++v)
            QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(30 + (v % 10) * 65, 30 + (v / 10) * 42));
        for (int a = 1; a <= graph->VertexCount; ++a)
            for (int b = a + 1; b <= graph->VertexCount; ++b) {
                form->Edit2->setText(QString::number(a));
                form->Edit3->setText(QString::number(b));
                form->Edit1->setText(QString::fromStdString(FloatToStr(graph->EnteredWeights[a][b])));
                QTest::mouseClick(form->Button1, Qt::LeftButton);
            }
        return form;
    }();
    return *window;
}

void BM_PlainButtonClick(benchmark::State& state)
{
    QPushButton button("Вывод");
    button.show();
    for (auto _ : state)
        QTest::mouseClick(&button, Qt::LeftButton);
}
BENCHMARK(BM_PlainButtonClick)->ComputeStatistics("min", Fastest);

void BM_AlgorithmPress(benchmark::State& state)
{
    TForm1& window = WindowWithCompleteGraph();
    for (auto _ : state)
        QTest::mouseClick(window.Button2, Qt::LeftButton);
    if (window.Edit4->text().isEmpty())
        state.SkipWithError("the press showed no total");
}
BENCHMARK(BM_AlgorithmPress)->ComputeStatistics("min", Fastest);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_PlainButtonClick");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
