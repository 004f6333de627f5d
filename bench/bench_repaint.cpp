// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// A repaint of the drawing area holding a full drawing (100 vertices, the
// complete graph's 4,950 lines, every pick of the display shown), against a
// widget that paints one image of the same size: the least any repaint of
// the area costs. Each density is compared with the blit at that density;
// one frame at 60 Hz is 16.7 ms. The first paint after a change of density
// draws the whole drawing again and is timed apart, also at ratio 2 for a
// drawing whose numbers come between its lines (each vertex placed after
// its edges).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPoint>
#include <QWidget>
#include <QtMath>

#include <memory>
#include <string>
#include <vector>

#include "completegraph.h"
#include "display/stepdisplay.h"
#include "graph/graphstore.h"
#include "graph/vertexplacement.h"
#include "ratioreporter.h"
#include "rounds/rounddriver.h"
#include "widgets/timage.h"

namespace {

constexpr QSize AreaSize(705, 481);

// What a paint of the area at this ratio goes to, as a screen's backing store would.
QImage Target(qreal ratio)
{
    QImage target(qCeil(AreaSize.width() * ratio), qCeil(AreaSize.height() * ratio), QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::white);
    return target;
}

// The area with the benchmark's drawing, made by the program's own steps.
TImage& FullDrawing()
{
    static TImage* area = [] {
        auto* image = new TImage;
        image->resize(AreaSize);
        auto store = std::make_unique<GraphStore>();
        for (int v = 1; v <= MaxVertices; ++v)
            PlaceVertex(*store, image->Canvas(), 30 + (v % 10) * 65, 30 + (v / 10) * 42);
        EnterCompleteGraph(*store);
        for (int a = 1; a <= MaxVertices; ++a)
            for (int b = a + 1; b <= MaxVertices; ++b) {
                image->Canvas().MoveTo(store->Vertices[a].X, store->Vertices[a].Y);
                image->Canvas().LineTo(store->Vertices[b].X, store->Vertices[b].Y);
            }
        RunRounds(*store);
        std::size_t drawn = 0;
        do {
            drawn = image->Canvas().OperationCount();
            ShowNextStep(*store, image->Canvas());
        } while (image->Canvas().OperationCount() != drawn);
        return image;
    }();
    return *area;
}

// A widget that paints one prepared image of the area's size at the ratio.
class BlitWidget : public QWidget {
public:
    explicit BlitWidget(qreal ratio) : image_(Target(ratio)) { resize(AreaSize); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

void PlainBlit(benchmark::State& state, qreal ratio)
{
    BlitWidget widget(ratio);
    QImage target = Target(ratio);
    for (auto _ : state)
        widget.render(&target);
}

void Repaint(benchmark::State& state, qreal ratio)
{
    TImage& area = FullDrawing();
    QImage target = Target(ratio);
    area.render(&target); // the drawing at this ratio is made once, before timing
    for (auto _ : state)
        area.render(&target);
    state.counters["operations"] = static_cast<double>(area.Canvas().OperationCount());
}

// The numbers and lines alternating: each vertex placed after the lines
// to the vertices before it, so that its number comes between lines.
TImage& NumbersBetweenLines()
{
    static TImage* area = [] {
        auto* image = new TImage;
        image->resize(AreaSize);
        auto store = std::make_unique<GraphStore>();
        const auto at = [](int v) { return QPoint(30 + (v % 10) * 65, 30 + (v / 10) * 42); };
        for (int v = 1; v <= MaxVertices; ++v) {
            for (int u = 1; u < v; ++u) {
                image->Canvas().MoveTo(at(u).x(), at(u).y());
                image->Canvas().LineTo(at(v).x(), at(v).y());
            }
            PlaceVertex(*store, image->Canvas(), at(v).x(), at(v).y());
        }
        return image;
    }();
    return *area;
}

// Each paint follows one at another density than 1, so it draws the whole
// drawing again.
void FirstPaintAfterDensityChange(benchmark::State& state, TImage& (*drawing)(), qreal ratio)
{
    TImage& area = drawing();
    QImage target = Target(ratio);
    QImage other = Target(ratio == 2 ? 1.5 : 2);
    for (auto _ : state) {
        state.PauseTiming();
        area.render(&other);
        state.ResumeTiming();
        area.render(&target);
    }
}

// Named by density; each table below compares a density's rows with its blit.
BENCHMARK_CAPTURE(PlainBlit, Factor1, 1.0)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Repaint, Factor1, 1.0)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainBlit, Factor2, 2.0)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Repaint, Factor2, 2.0)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FirstPaintAfterDensityChange, Factor2, FullDrawing, 2.0)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FirstPaintAfterDensityChange, NumbersBetweenLines_Factor2, NumbersBetweenLines, 2.0)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainBlit, Factor1_5, 1.5)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Repaint, Factor1_5, 1.5)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FirstPaintAfterDensityChange, Factor1_5, FullDrawing, 1.5)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // One table per density, each against the blit at that density; the
    // tables choose their benchmarks, so --benchmark_filter is not used.
    for (const std::string factor : {"Factor1", "Factor2", "Factor1_5"}) {
        RatioReporter reporter("PlainBlit/" + factor);
        benchmark::RunSpecifiedBenchmarks(&reporter, "[/_]" + factor + "$");
    }
    benchmark::Shutdown();
    return 0;
}
