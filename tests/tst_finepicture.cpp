// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The fine picture both front-ends show at a screen's density: which ratio
// is 1, what is kept as the ratio changes and comes back, and what an error
// of the text painter leaves. Each row is a story of updates; after each the
// picture must match one drawn afresh, and the texts painted tell whether it
// was kept or drawn again (the painter's glyphs blend, so a text drawn twice
// onto a kept picture would show).
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/fineline.h"
#include "drawing/finepicture.h"
#include "drawing/rastercanvas.h"

#include "blendingtext.h"

namespace {

constexpr int AreaWidth = 61;
constexpr int AreaHeight = 47;

// The update a step expects; Fails: the painter's error passes on.
enum class Expect : std::uint8_t { Logical, Unchanged, Drawn, Fails };

struct Step {
    double ratio = 1;
    int added = 0; // texts, each after a line in a colour of its own, drawn before the update
    Expect expect = Expect::Drawn;
    int paints = 0; // texts painted by the update, a failing one included
    int failAt = 0; // the paint of this update that fails, if any
    int freshFailAt = 0; // after it, the picture is drawn afresh as far as this paint; failAt if 0
};

using Story = std::vector<Step>;

// The canvas's calls drawn afresh at ratio onto a white picture, up to the
// painter's paint numbered failAt, if any.
std::vector<std::uint32_t> Afresh(const RasterCanvas& canvas, BlendingText& text, double ratio, int failAt)
{
    const int width = static_cast<int>(std::ceil(canvas.Width() * ratio));
    const int height = static_cast<int>(std::ceil(canvas.Height() * ratio));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clWhite);
    PixelImage image{pixels.data(), width, height, width, ratio};
    text.paints = 0;
    text.failAt = failAt;
    try {
        canvas.DrawFinely(image, 0);
    } catch (const std::runtime_error&) {
        // the picture as far as the painter got; a failure it did not plan is passed on
        if (!text.FailedAsPlanned())
            throw;
    }
    text.failAt = 0;
    return pixels;
}

// The box of the pixels that differ between two pictures of width × height.
PixelBox Differences(const std::vector<std::uint32_t>& before, const std::uint32_t* after, int width, int height)
{
    PixelBox differ;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at
                = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            if (before[at] != after[at])
                differ = differ.Joined({x, y, x + 1, y + 1});
        }
    return differ;
}

QByteArray Described(const PixelBox& box)
{
    return QByteArray::number(box.Left) + "," + QByteArray::number(box.Top) + " to " + QByteArray::number(box.Right)
        + "," + QByteArray::number(box.Bottom);
}

// Plays the story, checking each step.
void Play(const Story& story)
{
    BlendingText text;
    RasterCanvas canvas(AreaWidth, AreaHeight, text);
    FinePicture fine;
    int drawn = 0;
    // The picture the update before gave, and its size.
    std::vector<std::uint32_t> given;
    int givenWidth = 0;
    int givenHeight = 0;
    for (std::size_t number = 0; number < story.size(); ++number) {
        const Step& step = story[number];
        for (int i = 0; i < step.added; ++i, ++drawn) {
            canvas.SetPenColor(0x102030U * static_cast<TColor>(drawn + 1));
            canvas.MoveTo(drawn * 5 % AreaWidth, 0);
            canvas.LineTo(AreaWidth - drawn * 3 % AreaWidth, AreaHeight);
            canvas.TextOut(drawn * 4 - 3, drawn * 3 - 2, std::string(static_cast<std::size_t>(drawn % 3 + 1), 'w'));
        }
        const QByteArray where = "step " + QByteArray::number(static_cast<qulonglong>(number) + 1);
        text.paints = 0;
        text.failAt = step.failAt;
        Expect got = Expect::Fails;
        try {
            switch (fine.BringUpToDate(canvas, step.ratio)) {
            case FinePicture::Update::Logical:
                got = Expect::Logical;
                break;
            case FinePicture::Update::Unchanged:
                got = Expect::Unchanged;
                break;
            case FinePicture::Update::Drawn:
                got = Expect::Drawn;
                break;
            }
        } catch (const std::runtime_error&) {
            // got stays Fails; a failure the painter did not plan is passed on
            if (!text.FailedAsPlanned())
                throw;
        }
        text.failAt = 0;
        QVERIFY2(got == step.expect, where.constData());
        QVERIFY2(text.paints == step.paints, where + ": " + QByteArray::number(text.paints) + " texts painted");
        // What differs from the picture given before lies in the box the
        // update tells; a picture of another size is all of it.
        const PixelImage image = fine.Image();
        const bool logical = got == Expect::Logical;
        const int width = logical ? AreaWidth : image.Width;
        const int height = logical ? AreaHeight : image.Height;
        const std::uint32_t* pixels = logical ? canvas.Pixels() : image.Pixels;
        if (width != givenWidth || height != givenHeight) {
            QVERIFY2(fine.Changed() == (PixelBox{0, 0, width, height}), where + ": " + Described(fine.Changed()));
        } else {
            const PixelBox differ = Differences(given, pixels, width, height);
            QVERIFY2(differ.Joined(fine.Changed()) == fine.Changed(),
                where + ": changed " + Described(differ) + ", told " + Described(fine.Changed()));
        }
        given.assign(pixels, pixels + std::ptrdiff_t{width} * height);
        givenWidth = width;
        givenHeight = height;
        if (logical)
            continue;
        // A failed update shows the picture as far as the painter got.
        QVERIFY2(FinePicture::SameRatio(image.Ratio, step.ratio), where.constData());
        const std::vector<std::uint32_t> expected
            = Afresh(canvas, text, image.Ratio, step.freshFailAt != 0 ? step.freshFailAt : step.failAt);
        const std::ptrdiff_t count = std::ptrdiff_t{image.Width} * image.Height;
        QVERIFY2(std::vector<std::uint32_t>(image.Pixels, image.Pixels + count) == expected, where.constData());
    }
}

// A drawing call, each in a pen of its own.
struct Call {
    enum class Kind : std::uint8_t { Line, Ellipse, Text };
    Kind kind = Kind::Line;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    std::string text;
};

using Calls = std::vector<Call>;

// Where a row's calls lie: in the picture, partly, or wholly outside it.
enum class Where : std::uint8_t { Inside, Partly, Outside };

void Make(RasterCanvas& canvas, const Calls& calls)
{
    TColor pen = 0x20A0F0;
    for (const Call& call : calls) {
        canvas.SetPenColor(pen += 0x010305);
        switch (call.kind) {
        case Call::Kind::Line:
            canvas.MoveTo(call.x1, call.y1);
            canvas.LineTo(call.x2, call.y2);
            break;
        case Call::Kind::Ellipse:
            canvas.Ellipse(call.x1, call.y1, call.x2, call.y2);
            break;
        case Call::Kind::Text:
            canvas.TextOut(call.x1, call.y1, call.text);
            break;
        }
    }
}

// Lines of their own colours along every row and every other column, so
// that white fills and glyphs show where they fall too.
void DrawBackground(RasterCanvas& canvas)
{
    for (int row = 0; row < AreaHeight; ++row) {
        canvas.SetPenColor(0x400000U + 0x030201U * static_cast<TColor>(row));
        canvas.MoveTo(0, row);
        canvas.LineTo(AreaWidth, row);
    }
    for (int column = 0; column < AreaWidth; column += 2) {
        canvas.SetPenColor(0x004000U + 0x020003U * static_cast<TColor>(column));
        canvas.MoveTo(column, 0);
        canvas.LineTo(column, AreaHeight);
    }
}

} // namespace

Q_DECLARE_METATYPE(Story)
Q_DECLARE_METATYPE(Calls)
Q_DECLARE_METATYPE(Where)

class TestFinePicture : public QObject {
    Q_OBJECT

private slots:
    void ratioOne_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("one");
        QTest::addRow("1") << 1.0 << true;
        QTest::addRow("a rounding above 1") << 1 + 1e-14 << true;
        QTest::addRow("a rounding below 1") << 1 - 1e-14 << true;
        QTest::addRow("a millionth above 1") << 1 + 1e-6 << false;
        QTest::addRow("1.25") << 1.25 << false;
        QTest::addRow("2") << 2.0 << false;
        QTest::addRow("0.5") << 0.5 << false;
    }
    // At 1 the canvas's own picture is the drawing, and no fine one is made.
    void ratioOne()
    {
        QFETCH(double, ratio);
        QFETCH(bool, one);
        const Expect expect = one ? Expect::Logical : Expect::Drawn;
        Play({{ratio, 2, expect, one ? 0 : 2}, {ratio, 1, expect, one ? 0 : 1}});
    }

    void kept_data()
    {
        QTest::addColumn<Story>("story");
        QTest::addRow("only the new calls are drawn")
            << Story{{2, 3, Expect::Drawn, 3}, {2, 0, Expect::Unchanged, 0}, {2, 2, Expect::Drawn, 2}};
        QTest::addRow("a ratio within rounding is the same")
            << Story{{2, 3, Expect::Drawn, 3}, {2 * (1 + 1e-14), 1, Expect::Drawn, 1}, {2, 0, Expect::Unchanged, 0}};
        QTest::addRow("kept at 1, brought up to date when its ratio comes back")
            << Story{{1.5, 3, Expect::Drawn, 3}, {1, 2, Expect::Logical, 0}, {1.5, 0, Expect::Drawn, 2}};
        QTest::addRow("kept at 1, unchanged when nothing was drawn")
            << Story{{2, 3, Expect::Drawn, 3}, {1, 0, Expect::Logical, 0}, {2, 0, Expect::Unchanged, 0}};
        QTest::addRow("another ratio drawn afresh, and the first afresh again")
            << Story{{2, 3, Expect::Drawn, 3}, {1.5, 0, Expect::Drawn, 3}, {2, 1, Expect::Drawn, 4}};
        QTest::addRow("first at 1, then at 3") << Story{{1, 2, Expect::Logical, 0}, {3, 0, Expect::Drawn, 2}};
        QTest::addRow("below 1") << Story{{0.75, 2, Expect::Drawn, 2}, {0.75, 1, Expect::Drawn, 1}};
        QTest::addRow("nothing drawn yet") << Story{{2, 0, Expect::Drawn, 0}, {2, 0, Expect::Unchanged, 0}};
    }
    void kept()
    {
        QFETCH(Story, story);
        Play(story);
    }

    void afterPainterError_data()
    {
        QTest::addColumn<Story>("story");
        QTest::addRow("the same ratio drawn afresh")
            << Story{{2, 3, Expect::Fails, 2, 2}, {2, 0, Expect::Drawn, 3}, {2, 0, Expect::Unchanged, 0}};
        QTest::addRow("afresh after ratio 1")
            << Story{{2, 3, Expect::Fails, 1, 1}, {1, 1, Expect::Logical, 0}, {2, 0, Expect::Drawn, 4}};
        QTest::addRow("an error while bringing a kept picture up to date")
            << Story{{2, 2, Expect::Drawn, 2}, {2, 2, Expect::Fails, 2, 2, 4}, {2, 0, Expect::Drawn, 4}};
        QTest::addRow("an error at a new ratio leaves the old picture gone")
            << Story{{2, 2, Expect::Drawn, 2}, {1.5, 0, Expect::Fails, 1, 1}, {2, 0, Expect::Drawn, 2}};
        QTest::addRow("an error on the last text, then another")
            << Story{{1.5, 3, Expect::Fails, 3, 3}, {1.5, 1, Expect::Fails, 4, 4}, {1.5, 0, Expect::Drawn, 4}};
    }
    void changedBox_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<Calls>("calls");
        QTest::addColumn<Where>("where");
        QTest::addColumn<bool>("fails"); // the update's first paint fails
        using K = Call::Kind;
        constexpr int far = 2'000'000'000;
        const struct {
            const char* name;
            Calls calls;
            Where where;
        } cases[] = {
            {"a short line", {{K::Line, 10, 10, 20, 14, {}}}, Where::Inside},
            {"a steep line upwards", {{K::Line, 30, 40, 27, 5, {}}}, Where::Inside},
            {"a diagonal line", {{K::Line, 5, 5, 25, 25, {}}}, Where::Inside},
            {"a nearly diagonal line backwards", {{K::Line, 40, 30, 11, 2, {}}}, Where::Inside},
            {"a flat line backwards", {{K::Line, 50, 30, 12, 33, {}}}, Where::Inside},
            {"a line one pixel long", {{K::Line, 7, 7, 8, 7, {}}}, Where::Inside},
            {"a line partly outside", {{K::Line, -20, -10, 30, 20, {}}}, Where::Partly},
            {"a line across and past the picture", {{K::Line, -1000, 46, 1000, 0, {}}}, Where::Partly},
            {"a line far outside", {{K::Line, -far, -far, -far + 900, -far + 40, {}}}, Where::Outside},
            {"a line along the whole range below the picture", {{K::Line, -far, far, far, far - 7, {}}},
                Where::Outside},
            {"a vertex circle", {{K::Ellipse, 20, 15, 31, 26, {}}}, Where::Inside},
            {"a flat ellipse", {{K::Ellipse, 3, 10, 58, 14, {}}}, Where::Inside},
            {"an ellipse two pixels high, past its box's sides at 1", {{K::Ellipse, 10, 30, 50, 32, {}}},
                Where::Inside},
            {"an ellipse over the corner", {{K::Ellipse, -5, -5, 8, 9, {}}}, Where::Partly},
            {"an ellipse over the far edges", {{K::Ellipse, 50, 40, 70, 52, {}}}, Where::Partly},
            {"an ellipse outside", {{K::Ellipse, -30, -30, -10, -10, {}}}, Where::Outside},
            {"an ellipse far outside", {{K::Ellipse, far, 3, far + 11, 14, {}}}, Where::Outside},
            {"a number", {{K::Text, 20, 20, 0, 0, "12"}}, Where::Inside},
            {"a number past the edge", {{K::Text, 52, 38, 0, 0, "www"}}, Where::Partly},
            {"a number left of the picture, its glyphs in it", {{K::Text, -21, 20, 0, 0, "www"}}, Where::Partly},
            {"a number far outside", {{K::Text, -500, -500, 0, 0, "1"}}, Where::Outside},
            {"a vertex and its number, and an edge",
                {{K::Ellipse, 40, 5, 51, 16, {}}, {K::Text, 43, 4, 0, 0, "7"}, {K::Line, 45, 10, 12, 40, {}}},
                Where::Inside},
            {"a line drawn again over what covered it",
                {{K::Line, 3, 40, 30, 44, {}}, {K::Ellipse, 10, 36, 21, 47, {}}, {K::Line, 3, 40, 30, 44, {}}},
                Where::Inside},
        };
        for (const double ratio : {1.0, 1.25, 1.5, 2.0, 2.625, 3.0, 1.1, 1.7320508, 2.3333333, 0.75}) {
            for (const auto& each : cases) {
                QTest::addRow("%s at %g", each.name, ratio) << ratio << each.calls << each.where << false;
                // At 1 a painter's error stops the call itself, as it draws
                // on the canvas's picture, and the call is not kept; at
                // another ratio it stops the update.
                const bool paints = std::any_of(
                    each.calls.begin(), each.calls.end(), [](const Call& call) { return call.kind == K::Text; });
                if (paints && each.where != Where::Outside)
                    QTest::addRow("%s at %g, its paint failing", each.name, ratio)
                        << ratio << each.calls << each.where << true;
            }
        }
    }
    // Every pixel an update changes lies in the box it tells; the box goes
    // little further than the changes (the whole picture would do, but
    // would cost as much as drawing it). At ratio 1 the update gives the
    // canvas's picture, which changes as the calls are made.
    void changedBox()
    {
        QFETCH(double, ratio);
        QFETCH(Calls, calls);
        QFETCH(Where, where);
        QFETCH(bool, fails);
        BlendingText text;
        RasterCanvas canvas(AreaWidth, AreaHeight, text);
        DrawBackground(canvas);
        FinePicture fine;
        const bool logical = ratio == 1;
        const FinePicture::Update update = logical ? FinePicture::Update::Logical : FinePicture::Update::Drawn;
        const int width = static_cast<int>(std::ceil(AreaWidth * ratio));
        const int height = static_cast<int>(std::ceil(AreaHeight * ratio));
        const PixelBox whole{0, 0, width, height};
        QCOMPARE(fine.BringUpToDate(canvas, ratio), update);
        QVERIFY(fine.Changed() == whole);
        const std::uint32_t* pixels = logical ? canvas.Pixels() : fine.Image().Pixels;
        const std::vector<std::uint32_t> before(pixels, pixels + std::ptrdiff_t{width} * height);

        // The first paint fails: the canvas's own at 1, the update's at another ratio.
        const auto failFirstPaint = [&](bool now) {
            text.paints = 0;
            text.failAt = fails && now ? 1 : 0;
        };
        bool failed = false;
        try {
            failFirstPaint(logical);
            Make(canvas, calls);
            failFirstPaint(!logical);
            QCOMPARE(fine.BringUpToDate(canvas, ratio), update);
        } catch (const std::runtime_error&) {
            failed = true;
        }
        QCOMPARE(failed, fails);
        // After the canvas's own call failed, its update is still to come.
        if (logical && fails)
            QCOMPARE(fine.BringUpToDate(canvas, ratio), update);
        const PixelBox changed = fine.Changed();
        const PixelBox differ = Differences(before, pixels, width, height);
        QVERIFY2(differ.Joined(changed) == changed, "changed " + Described(differ) + ", told " + Described(changed));
        if (where == Where::Outside)
            QVERIFY2(changed.Empty(), Described(changed));
        // Strokes reach a little past their boxes, glyphs as far as a box is
        // high; a call partly outside may cross the picture's box far from
        // its own, and a failed update tells the box of what it did not draw.
        if (where == Where::Inside && !fails) {
            QVERIFY(!differ.Empty());
            const bool hasText = std::any_of(
                calls.begin(), calls.end(), [](const Call& call) { return call.kind == Call::Kind::Text; });
            const int slack = 2 * FineWidth(ratio) + 2 + (hasText ? static_cast<int>(std::ceil(13 * ratio)) + 1 : 0);
            QVERIFY2(changed.Width() <= differ.Width() + 2 * slack && changed.Height() <= differ.Height() + 2 * slack,
                "changed " + Described(differ) + ", told " + Described(changed));
        }

        // Nothing more to draw changes nothing; after an error of the
        // update's own, the next update draws afresh.
        text.failAt = 0;
        const bool afresh = fails && !logical;
        QCOMPARE(fine.BringUpToDate(canvas, ratio),
            logical ? update : (afresh ? FinePicture::Update::Drawn : FinePicture::Update::Unchanged));
        QVERIFY2(fine.Changed() == (afresh ? whole : PixelBox{}), Described(fine.Changed()));
    }

    // What was drawn before the error stays shown; the next update draws
    // afresh, since the failed call's box is drawn already and its glyphs
    // would blend with themselves.
    void afterPainterError()
    {
        QFETCH(Story, story);
        Play(story);
    }
};

QTEST_APPLESS_MAIN(TestFinePicture)
#include "tst_finepicture.moc"
