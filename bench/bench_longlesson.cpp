// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// A long lesson against a short one: the complete 100-vertex graph, then
// "Алгоритм" and twelve "Вывод" presses, once and 3,000 times. The drawing
// calls the canvas keeps and a redraw at ratio 2 after the long lesson are
// each set against the same after one run; a long lesson should cost no
// more. The redraw after one run is also taken apart by kind of call (the
// fine line rule, the ellipse rule, the text painter), to show where its
// time goes.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "completegraph.h"
#include "display/stepdisplay.h"
#include "drawing/rastercanvas.h"
#include "graph/graphstore.h"
#include "graph/vertexplacement.h"
#include "ratioreporter.h"
#include "rounds/rounddriver.h"
#include "widgets/qttextpainter.h"

namespace {

constexpr int AreaWidth = 705;
constexpr int AreaHeight = 481;
constexpr int LongRuns = 3000;
constexpr int PressesPerRun = 12;

// Passes on only one kind of drawing call, or every kind.
class KindFilter : public Canvas {
public:
    enum class Kind : std::uint8_t { Every, Lines, Ellipses, Texts };
    KindFilter(Canvas& target, Kind kind) : target_(target), kind_(kind) { }

    void SetPenColor(TColor color) override { target_.SetPenColor(color); }
    void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
    void LineTo(int x, int y) override
    {
        if (kind_ == Kind::Every || kind_ == Kind::Lines)
            target_.LineTo(x, y);
        else
            target_.MoveTo(x, y);
    }
    void Ellipse(int x1, int y1, int x2, int y2) override
    {
        if (kind_ == Kind::Every || kind_ == Kind::Ellipses)
            target_.Ellipse(x1, y1, x2, y2);
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        if (kind_ == Kind::Every || kind_ == Kind::Texts)
            target_.TextOut(x, y, text);
    }
    TextSize TextExtent(const std::string& text) override { return target_.TextExtent(text); }

private:
    Canvas& target_;
    Kind kind_;
};

QtTextPainter& Text()
{
    static QtTextPainter* text = [] {
        auto* painter = new QtTextPainter;
        painter->SetFont(QFont(QStringLiteral("Sans Serif"), 9));
        return painter;
    }();
    return *text;
}

// The lesson's drawing after runs runs, made by the program's own steps.
std::unique_ptr<RasterCanvas> Lesson(int runs, KindFilter::Kind kind)
{
    auto raster = std::make_unique<RasterCanvas>(AreaWidth, AreaHeight, Text());
    KindFilter canvas(*raster, kind);
    GraphStore store;
    FormCreate(store);
    for (int v = 1; v <= MaxVertices; ++v)
        PlaceVertex(store, canvas, 30 + (v % 10) * 65, 30 + (v / 10) * 42);
    EnterCompleteGraph(store);
    for (int a = 1; a <= MaxVertices; ++a)
        for (int b = a + 1; b <= MaxVertices; ++b) {
            canvas.SetPenColor(clBlack);
            canvas.MoveTo(store.Vertices[a].X, store.Vertices[a].Y);
            canvas.LineTo(store.Vertices[b].X, store.Vertices[b].Y);
        }
    for (int run = 0; run < runs; ++run) {
        RunRounds(store);
        for (int press = 0; press < PressesPerRun; ++press)
            ShowNextStep(store, canvas);
    }
    return raster;
}

const RasterCanvas& Kept(int runs, KindFilter::Kind kind = KindFilter::Kind::Every)
{
    static std::map<std::pair<int, KindFilter::Kind>, std::unique_ptr<RasterCanvas>> lessons;
    auto& lesson = lessons[{runs, kind}];
    if (!lesson)
        lesson = Lesson(runs, kind);
    return *lesson;
}

// The whole drawing again at ratio 2, onto a white picture, as a change of
// density makes it.
void Redraw(benchmark::State& state, int runs, KindFilter::Kind kind)
{
    const RasterCanvas& canvas = Kept(runs, kind);
    constexpr double ratio = 2;
    std::vector<std::uint32_t> pixels(std::size_t{AreaWidth} * 2 * AreaHeight * 2);
    PixelImage image{pixels.data(), AreaWidth * 2, AreaHeight * 2, std::ptrdiff_t{AreaWidth} * 2, ratio};
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), clWhite);
        canvas.DrawFinely(image, 0);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["kept"] = static_cast<double>(canvas.KeptCount());
}

BENCHMARK_CAPTURE(Redraw, After1Run, 1, KindFilter::Kind::Every)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Redraw, After3000Runs, LongRuns, KindFilter::Kind::Every)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Redraw, After1RunLinesOnly, 1, KindFilter::Kind::Lines)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Redraw, After1RunEllipsesOnly, 1, KindFilter::Kind::Ellipses)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Redraw, After1RunTextsOnly, 1, KindFilter::Kind::Texts)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        RatioReporter reporter({
            {"Redraw/After3000Runs", "Redraw/After1Run"},
            {"Redraw/After1RunLinesOnly", "Redraw/After1Run"},
            {"Redraw/After1RunEllipsesOnly", "Redraw/After1Run"},
            {"Redraw/After1RunTextsOnly", "Redraw/After1Run"},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    const auto shortKept = static_cast<double>(Kept(1).KeptCount());
    const auto longKept = static_cast<double>(Kept(LongRuns).KeptCount());
    std::printf("\nDrawing calls kept after %d runs against after 1 run: %.0f / %.0f = %.2f (goal <= 1.1)\n", LongRuns,
        longKept, shortKept, longKept / shortKept);
    benchmark::Shutdown();
    return 0;
}
