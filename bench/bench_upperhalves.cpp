// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The fine line rule's lines of the complete 100-vertex graph at ratio 2,
// drawn after what the window does before and between them, against after
// clearing the vector registers' upper halves (widgets/vectorstate.h): after
// a Qt image fill, and the same fill followed by a clear; after a widget's
// paint, as the drawing area's comes before its drawing; after texts whose
// glyphs Qt draws afresh, through Qt's painter straight and through the
// program's text painter, as texts come between the lines. The counter
// upper_in_use is the share of iterations whose lines began with the upper
// halves in use, as the processor records it (0 where it does not tell).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/fineline.h"
#include "ratioreporter.h"
#include "widgets/qttextpainter.h"
#include "widgets/vectorstate.h"

namespace {

constexpr int Width = 1410;
constexpr int Height = 962;

// Draws the lines, noting first whether the upper halves are in use.
void Lines(benchmark::State& state, std::vector<std::uint32_t>& pixels, double& inUse)
{
    inUse += VectorUpperHalvesInUse() ? 1 : 0;
    const PixelImage image{pixels.data(), Width, Height, Width, 2.0};
    for (int a = 0; a < 100; ++a)
        for (int b = a + 1; b < 100; ++b)
            DrawFineLine(image, 30 + a % 10 * 65, 30 + a / 10 * 42, 30 + b % 10 * 65, 30 + b / 10 * 42, 0);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
    static_cast<void>(state);
}

template <typename Before>
void FineLinesAfter(benchmark::State& state, Before before)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(Width) * Height, 0xFFFFFF);
    double inUse = 0;
    for (auto _ : state) {
        before();
        Lines(state, pixels, inUse);
    }
    state.counters["upper_in_use"] = inUse / static_cast<double>(state.iterations());
}

void Cleared(benchmark::State& state)
{
    FineLinesAfter(state, [] { ClearVectorUpperHalves(); });
}

void QtFill(benchmark::State& state)
{
    QImage image(64, 64, QImage::Format_RGB32);
    FineLinesAfter(state, [&] { image.fill(Qt::white); });
}

void QtFillCleared(benchmark::State& state)
{
    QImage image(64, 64, QImage::Format_RGB32);
    FineLinesAfter(state, [&] {
        image.fill(Qt::white);
        ClearVectorUpperHalves();
    });
}

// A text in glyphs over 64 device pixels high, which Qt fills as outlines
// instead of copying from its glyph cache.
void LargeText(benchmark::State& state, TextPainter& text)
{
    std::vector<std::uint32_t> box(static_cast<std::size_t>(256) * 128, 0xFFFFFF);
    PixelImage image{box.data(), 256, 128, 256, 2.0};
    FineLinesAfter(state, [&] {
        ClearVectorUpperHalves();
        text.Paint(image, 4, 4, "17");
    });
}

// Through Qt's painter alone.
class PlainQtText : public TextPainter {
public:
    explicit PlainQtText(const QFont& font) : font_(font) { }
    TextSize Measure(const std::string&) override { return {}; }
    void Paint(PixelImage& image, int x, int y, const std::string& text) override
    {
        QImage target(reinterpret_cast<uchar*>(image.Pixels), image.Width, image.Height,
            static_cast<qsizetype>(image.Stride * sizeof(std::uint32_t)), QImage::Format_RGB32);
        target.setDevicePixelRatio(image.Ratio);
        QPainter painter(&target);
        painter.setFont(font_);
        painter.drawText(x, y + 40, QString::fromStdString(text));
    }

private:
    QFont font_;
};

QFont LargeFont()
{
    QFont font;
    font.setPixelSize(40);
    return font;
}

void QtPainterLargeText(benchmark::State& state)
{
    PlainQtText text(LargeFont());
    LargeText(state, text);
}

// Through the program's text painter.
void TextPainterLargeText(benchmark::State& state)
{
    QtTextPainter text;
    text.SetFont(LargeFont());
    LargeText(state, text);
}

void WidgetPaint(benchmark::State& state)
{
    QWidget widget;
    widget.resize(64, 64);
    QImage target(64, 64, QImage::Format_RGB32);
    FineLinesAfter(state, [&] {
        ClearVectorUpperHalves();
        widget.render(&target);
    });
}

BENCHMARK(Cleared)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);
BENCHMARK(QtFill)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);
BENCHMARK(QtFillCleared)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);
BENCHMARK(WidgetPaint)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);
BENCHMARK(QtPainterLargeText)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);
BENCHMARK(TextPainterLargeText)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);

} // namespace
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("Cleared");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
