// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Whole presses of "Алгоритм" and of "Вывод" through the window, on the
// complete 100-vertex graph entered by clicks and typing, against a click on
// a button that does nothing (the floor of any press). One frame at 60 Hz is
// 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "app/formfonts.h"
#include "app/tform1.h"
#include "completegraph.h"
#include "numbers/conversions.h"
#include "ratioreporter.h"
#include "windowdriver.h"

namespace {

// The window with the benchmark graph, placed and entered as a user would.
// Never destroyed, like the application.
WindowDriver& WindowWithCompleteGraph()
{
    static WindowDriver* driver = [] {
        auto* created = new WindowDriver(*new TForm1);
        // Shown without waiting for the expose: the event loop never runs, so
        // the timings leave out painting.
        created->Window().show();
        auto graph = std::make_unique<GraphStore>();
        EnterCompleteGraph(*graph);
        for (int v = 1; v <= graph->VertexCount; ++v)
            created->ClickAt(30 + (v % 10) * 65, 30 + (v / 10) * 42);
        // The fields are set rather than typed: typing 4,950 edges key by key
        // makes the setup ten times longer.
        TForm1& window = created->Window();
        for (int a = 1; a <= graph->VertexCount; ++a)
            for (int b = a + 1; b <= graph->VertexCount; ++b) {
                window.Edit2->setText(QString::number(a));
                window.Edit3->setText(QString::number(b));
                window.Edit1->setText(QString::fromStdString(FloatToStr(graph->EnteredWeights[a][b])));
                WindowDriver::Press(window.Button1);
            }
        return created;
    }();
    return *driver;
}

void BM_PlainButtonClick(benchmark::State& state)
{
    QPushButton button("Вывод");
    button.show();
    for (auto _ : state)
        WindowDriver::Press(&button);
}
BENCHMARK(BM_PlainButtonClick)->ComputeStatistics("min", Fastest);

void BM_AlgorithmPress(benchmark::State& state)
{
    WindowDriver& driver = WindowWithCompleteGraph();
    for (auto _ : state)
        WindowDriver::Press(driver.Window().Button2);
    if (driver.Window().Edit4->text().isEmpty() || !driver.Errors().isEmpty())
        state.SkipWithError("the press showed no total");
}
BENCHMARK(BM_AlgorithmPress)->ComputeStatistics("min", Fastest);

// Every step of the display in turn, strokes and full lines, each with its
// sentence; once all is shown a run, outside the timing, starts it over.
void BM_OutputPress(benchmark::State& state)
{
    WindowDriver& driver = WindowWithCompleteGraph();
    TForm1& window = driver.Window();
    WindowDriver::Press(window.Button2);
    for (auto _ : state) {
        WindowDriver::Press(window.Button3);
        const GraphStore& store = window.Store();
        if (store.LineCursor != 0 && store.ShownRound == 0) {
            state.PauseTiming();
            WindowDriver::Press(window.Button2);
            state.ResumeTiming();
        }
    }
    if (window.Store().Picks[1].From == 0 || !driver.Errors().isEmpty())
        state.SkipWithError("the run logged no pick to show");
}
BENCHMARK(BM_OutputPress)->ComputeStatistics("min", Fastest);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SubstituteFormFonts();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_PlainButtonClick");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
