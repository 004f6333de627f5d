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

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/finepicture.h"
#include "drawing/rastercanvas.h"

#include "blendingtext.h"

namespace {

constexpr int AreaWidth = 61;
constexpr int AreaHeight = 47;

// The update a step expects; Fails: the painter's error passes on.
enum class Expect { Logical, Unchanged, Drawn, Fails };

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
        // the picture as far as the painter got
    }
    text.failAt = 0;
    return pixels;
}

// Plays the story, checking each step.
void Play(const Story& story)
{
    BlendingText text;
    RasterCanvas canvas(AreaWidth, AreaHeight, text);
    FinePicture fine;
    int drawn = 0;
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
        }
        text.failAt = 0;
        QVERIFY2(got == step.expect, where.constData());
        QVERIFY2(text.paints == step.paints, where + ": " + QByteArray::number(text.paints) + " texts painted");
        if (got == Expect::Logical)
            continue;
        // A failed update shows the picture as far as the painter got.
        const PixelImage image = fine.Image();
        QVERIFY2(FinePicture::SameRatio(image.Ratio, step.ratio), where.constData());
        const std::vector<std::uint32_t> expected
            = Afresh(canvas, text, image.Ratio, step.freshFailAt != 0 ? step.freshFailAt : step.failAt);
        const std::ptrdiff_t count = std::ptrdiff_t{image.Width} * image.Height;
        QVERIFY2(std::vector<std::uint32_t>(image.Pixels, image.Pixels + count) == expected, where.constData());
    }
}

} // namespace

Q_DECLARE_METATYPE(Story)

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
