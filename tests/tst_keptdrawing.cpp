// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The canvas keeps only the drawing calls its picture still needs. Random
// stories are drawn at a ratio call by call, every call as it comes, and
// the kept calls must give the same picture pixel for pixel: drawn afresh,
// and drawn in steps from earlier counts as the front-ends draw them.
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "display/stepdisplay.h"
#include "drawing/finepicture.h"
#include "drawing/rastercanvas.h"
#include "form/gridrows.h"
#include "graph/edgeentry.h"
#include "graph/graphstore.h"
#include "graph/vertexplacement.h"
#include "numbers/apperror.h"
#include "rounds/rounddriver.h"

#include "blendingtext.h"

namespace {

constexpr int AreaWidth = 705;
constexpr int AreaHeight = 481;

struct DeviceImage {
    explicit DeviceImage(double ratio)
        : width(static_cast<int>(std::ceil(AreaWidth * ratio))),
          height(static_cast<int>(std::ceil(AreaHeight * ratio))),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clWhite),
          view{pixels.data(), width, height, width, ratio}
    {
    }
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    PixelImage view;
};

// Passes every call on to the canvas and draws it into an image at once:
// the picture with every call drawn, none left out.
class EveryCallDrawn : public Canvas {
public:
    EveryCallDrawn(RasterCanvas& canvas, DeviceImage& image) : canvas_(canvas), image_(image) { }

    void SetPenColor(TColor color) override { canvas_.SetPenColor(color); }
    void MoveTo(int x, int y) override { canvas_.MoveTo(x, y); }
    void LineTo(int x, int y) override
    {
        const std::size_t before = canvas_.OperationCount();
        canvas_.LineTo(x, y);
        canvas_.DrawFinely(image_.view, before);
    }
    void Ellipse(int x1, int y1, int x2, int y2) override
    {
        const std::size_t before = canvas_.OperationCount();
        canvas_.Ellipse(x1, y1, x2, y2);
        canvas_.DrawFinely(image_.view, before);
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        const std::size_t before = canvas_.OperationCount();
        canvas_.TextOut(x, y, text);
        canvas_.DrawFinely(image_.view, before);
    }
    TextSize TextExtent(const std::string& text) override { return canvas_.TextExtent(text); }

private:
    RasterCanvas& canvas_;
    DeviceImage& image_;
};

enum class Story : std::uint8_t {
    RawCalls, // lines, ellipses and texts from small sets, in any order and colour
    Lesson, // vertices, edges, runs and "Вывод" presses mixed
    ManyRuns, // a graph, then many runs of "Алгоритм" and twelve "Вывод" presses
};

class Teller {
public:
    Teller(Canvas& canvas, unsigned seed) : canvas_(canvas), random_(seed) { FormCreate(store_); }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void RawCall()
    {
        static const TColor colours[] = {clBlack, clRed, clWhite, 0x00FF00};
        const auto point = [&] { return Between(-2, 6) * 90; };
        canvas_.SetPenColor(colours[Between(0, 3)]);
        switch (Between(0, 4)) {
        case 0:
            canvas_.MoveTo(point(), point());
            [[fallthrough]];
        case 1:
            canvas_.LineTo(point(), point());
            break;
        case 2:
        case 3: {
            const int x = point();
            const int y = point();
            canvas_.Ellipse(x - 40, y - 40, x + Between(1, 3) * 40, y + 40);
            break;
        }
        default:
            canvas_.TextOut(Between(0, 3) * 90 - 10, Between(0, 3) * 90 - 5, std::to_string(Between(1, 3) * 11));
        }
    }

    void LessonStep()
    {
        const int kind = Between(0, 99);
        try {
            if (kind < 15) {
                PlaceVertex(store_, canvas_, Between(-20, AreaWidth + 20), Between(-20, AreaHeight + 20));
            } else if (kind < 55) {
                const int top = std::max(store_.VertexCount, 1);
                EnterEdge(store_, canvas_, grid_, std::to_string(Between(1, top)), std::to_string(Between(1, top)),
                    std::to_string(Between(1, 9)));
            } else if (kind < 65) {
                RunRounds(store_);
            } else {
                ShowNextStep(store_, canvas_);
            }
        } catch (const AppError&) { // NOLINT(bugprone-empty-catch): the story goes on past a refusal
            // A refused press draws nothing more; the story goes on.
        }
    }

    void Graph(int vertices)
    {
        for (int v = 0; v < vertices; ++v)
            PlaceVertex(store_, canvas_, 40 + (v % 10) * 65, 30 + (v / 10) * 45);
        for (int a = 1; a <= vertices; ++a)
            for (int b = a + 1; b <= vertices; ++b)
                EnterEdge(store_, canvas_, grid_, std::to_string(a), std::to_string(b), std::to_string(Between(1, 99)));
    }

    void Run()
    {
        RunRounds(store_);
        for (int press = 0; press < 12; ++press)
            ShowNextStep(store_, canvas_);
    }

private:
    Canvas& canvas_;
    std::mt19937 random_;
    GraphStore store_;
    GridRows grid_{4, 4};
};

// Where two pictures first differ, or an empty text.
QString FirstDifference(const DeviceImage& actual, const DeviceImage& expected)
{
    const auto [at, _] = std::mismatch(actual.pixels.begin(), actual.pixels.end(), expected.pixels.begin());
    if (at == actual.pixels.end())
        return {};
    const auto index = static_cast<int>(at - actual.pixels.begin());
    return QStringLiteral("(%1, %2): %3 instead of %4")
        .arg(index % actual.width)
        .arg(index / actual.width)
        .arg(*at, 6, 16, QLatin1Char('0'))
        .arg(expected.pixels[static_cast<std::size_t>(index)], 6, 16, QLatin1Char('0'));
}

// The first pixel outside box where a picture of width × height differs
// from the one before it, or an empty text.
QString ChangedOutside(
    const std::vector<std::uint32_t>& before, const std::uint32_t* after, int width, int height, const PixelBox& box)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at
                = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            const bool inside = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
            if (!inside && before[at] != after[at])
                return QStringLiteral("(%1, %2) changed outside %3, %4 to %5, %6")
                    .arg(x)
                    .arg(y)
                    .arg(box.Left)
                    .arg(box.Top)
                    .arg(box.Right)
                    .arg(box.Bottom);
        }
    return {};
}

} // namespace

class TestKeptDrawing : public QObject {
    Q_OBJECT

private slots:
    void keptCallsDrawTheSamePicture_data()
    {
        QTest::addColumn<Story>("story");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<double>("ratio");
        for (const double ratio : {1.0, 1.5, 2.0}) {
            const QByteArray at = " at " + QByteArray::number(ratio);
            QTest::newRow("raw calls, many repeated" + at) << Story::RawCalls << 11U << ratio;
            QTest::newRow("raw calls, another seed" + at) << Story::RawCalls << 12U << ratio;
            QTest::newRow("lessons mixed" + at) << Story::Lesson << 21U << ratio;
            QTest::newRow("lessons mixed, another seed" + at) << Story::Lesson << 22U << ratio;
            QTest::newRow("many runs of twelve presses" + at) << Story::ManyRuns << 31U << ratio;
        }
    }

    void keptCallsDrawTheSamePicture()
    {
        QFETCH(Story, story);
        QFETCH(unsigned, seed);
        QFETCH(double, ratio);
        BlendingText text;
        RasterCanvas canvas(AreaWidth, AreaHeight, text);
        DeviceImage everyCall(ratio);
        EveryCallDrawn drawing(canvas, everyCall);
        Teller teller(drawing, seed);
        // Drawn in steps from the count it last reached, as the front-ends
        // draw a new drawing onto the one they show.
        DeviceImage inSteps(ratio);
        std::size_t drawn = 0;
        // And as the front-ends are given it, each update telling the box
        // outside which nothing changed since the one before.
        FinePicture given;
        std::vector<std::uint32_t> givenBefore;
        QString changedOutside;
        const auto catchUp = [&] {
            canvas.DrawFinely(inSteps.view, drawn);
            drawn = canvas.OperationCount();
            const bool logical = given.BringUpToDate(canvas, ratio) == FinePicture::Update::Logical;
            const PixelImage fine = given.Image();
            const std::uint32_t* pixels = logical ? canvas.Pixels() : fine.Pixels;
            const std::size_t count = inSteps.pixels.size();
            if (changedOutside.isEmpty() && givenBefore.size() == count)
                changedOutside = ChangedOutside(givenBefore, pixels, inSteps.width, inSteps.height, given.Changed());
            givenBefore.assign(pixels, pixels + count);
        };

        const int steps = story == Story::ManyRuns ? 60 : story == Story::RawCalls ? 400 : 800;
        if (story == Story::ManyRuns)
            teller.Graph(12);
        for (int step = 0; step < steps; ++step) {
            if (story == Story::RawCalls)
                teller.RawCall();
            else if (story == Story::Lesson)
                teller.LessonStep();
            else
                teller.Run();
            if (teller.Between(0, 9) == 0)
                catchUp();
        }
        catchUp();
        QVERIFY2(canvas.KeptCount() < canvas.OperationCount(), "the story draws nothing twice");

        DeviceImage afresh(ratio);
        canvas.DrawFinely(afresh.view, 0);
        QCOMPARE(FirstDifference(afresh, everyCall), QString());
        QCOMPARE(FirstDifference(inSteps, everyCall), QString());
        QCOMPARE(changedOutside, QString());
        if (ratio == 1.0) {
            DeviceImage logical(1.0);
            std::copy(canvas.Pixels(), canvas.Pixels() + logical.pixels.size(), logical.pixels.begin());
            QCOMPARE(FirstDifference(logical, everyCall), QString());
        }
    }

    // However many times the same picks are shown again, the kept drawing
    // is what one run keeps.
    void keptDrawingBoundedByTheGraph_data()
    {
        QTest::addColumn<int>("vertices");
        QTest::newRow("5 vertices") << 5;
        QTest::newRow("30 vertices") << 30;
    }

    void keptDrawingBoundedByTheGraph()
    {
        QFETCH(int, vertices);
        BlendingText text;
        RasterCanvas canvas(AreaWidth, AreaHeight, text);
        Teller teller(canvas, 41);
        teller.Graph(vertices);
        teller.Run();
        const std::size_t afterOneRun = canvas.KeptCount();
        for (int run = 0; run < 200; ++run)
            teller.Run();
        QCOMPARE(canvas.KeptCount(), afterOneRun);
        QVERIFY(canvas.OperationCount() >= afterOneRun + 200);
    }
};

QTEST_GUILESS_MAIN(TestKeptDrawing)
#include "tst_keptdrawing.moc"
