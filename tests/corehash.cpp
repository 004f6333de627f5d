// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// corehash: feeds the core a fixed series of random inputs and prints one
// hash of everything it gives back: weight texts read as extended numbers
// and rounded to doubles (or the error they raise), sums of doubles in
// extended precision, and whole sessions of presses, typed edges, runs and
// display steps with their logs, totals, grid and pixels. The same build on
// every platform (amd64, arm64, armhf, WebAssembly) must print the same hash:
// the core promises the same bits everywhere, whatever the platform's own
// floating point and long double are.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "display/stepdisplay.h"
#include "drawing/rastercanvas.h"
#include "form/gridrows.h"
#include "graph/edgeentry.h"
#include "graph/graphstore.h"
#include "graph/vertexplacement.h"
#include "numbers/apperror.h"
#include "numbers/conversions.h"
#include "numbers/extended.h"
#include "numbers/numbersettings.h"
#include "rounds/rounddriver.h"

namespace {

// splitmix64, with every mapping to a range written out here: the standard
// library's distributions differ between its implementations.
class Random {
public:
    std::uint64_t Bits()
    {
        std::uint64_t z = state_ += 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int Between(int low, int high)
    {
        return low + static_cast<int>(Bits() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool OneIn(int n) { return Between(1, n) == 1; }
    char Digit() { return static_cast<char>('0' + Between(0, 9)); }

private:
    std::uint64_t state_ = 0x5EED5EED5EEDULL;
};

// FNV-1a over a byte stream in which every number is written in a fixed
// order, so that no platform's byte order or padding takes part.
class Hash {
public:
    void Byte(std::uint8_t byte)
    {
        value_ ^= byte;
        value_ *= 0x100000001b3ULL;
    }
    void Word(std::uint64_t word)
    {
        for (int shift = 0; shift < 64; shift += 8)
            Byte(static_cast<std::uint8_t>(word >> shift));
    }
    void Text(const std::string& text)
    {
        Word(text.size());
        for (const char c : text)
            Byte(static_cast<std::uint8_t>(c));
    }
    void Double(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Word(bits);
    }
    void Number(const Extended& value)
    {
        Byte(value.IsNegative() ? 1 : 0);
        Word(value.Significand());
        Word(static_cast<std::uint64_t>(static_cast<std::int64_t>(value.Exponent())));
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// A weight text: digits and a fraction of any length, either separator,
// exponents near the ends of the double and extended ranges, blanks and
// signs, and now and then a character that is not allowed.
std::string WeightText(Random& random)
{
    std::string text;
    if (random.OneIn(8))
        text += ' ';
    const int sign = random.Between(0, 3);
    if (sign == 1)
        text += '-';
    else if (sign == 2)
        text += '+';
    const int whole = random.OneIn(10) ? random.Between(20, 400) : random.Between(0, 6);
    for (int i = 0; i < whole; ++i)
        text += random.Digit();
    if (random.OneIn(2)) {
        text += random.OneIn(3) ? ',' : '.';
        const int fraction = random.OneIn(10) ? random.Between(20, 400) : random.Between(0, 19);
        for (int i = 0; i < fraction; ++i)
            text += random.OneIn(4) ? '9' : random.Digit();
    }
    if (random.OneIn(3)) {
        text += random.OneIn(2) ? 'e' : 'E';
        if (random.OneIn(2))
            text += random.OneIn(2) ? '-' : '+';
        static const int edges[] = {0, 1, 15, 300, 307, 308, 309, 320, 324, 4931, 4932, 4933, 4950, 4951, 4966};
        text += std::to_string(random.OneIn(2) ? random.Between(0, 40) : edges[random.Between(0, 14)]);
    }
    if (random.OneIn(8))
        text += ' ';
    // Each draw in a statement of its own: the order in which a call's
    // arguments are worked out differs between compilers and platforms.
    if (random.OneIn(40)) {
        const auto at = static_cast<std::size_t>(random.Between(0, static_cast<int>(text.size())));
        text.insert(at, 1, "x$e.-"[random.Between(0, 4)]);
    }
    return text;
}

// Reads the text as the weight field is read, and hashes what comes out.
void HashWeight(Hash& hash, const std::string& text)
{
    try {
        const Extended value = StrToFloat(text);
        hash.Number(value);
        const double rounded = RoundToDouble(value);
        hash.Double(rounded);
        hash.Text(FloatToStr(rounded));
    } catch (const AppError& error) {
        hash.Text(error.what());
    }
}

// A double of any exponent and sign, or one close to another so that ties,
// near-ties and cancellations come up.
double AnyDouble(Random& random)
{
    for (;;) {
        const std::uint64_t bits = random.Bits();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            return value;
    }
}

double Near(Random& random, double a)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    // Same sign or the other, the exponent lowered by up to 70.
    const std::uint64_t exponent = (bits >> 52) & 0x7ff;
    const std::uint64_t lower = static_cast<std::uint64_t>(random.Between(0, 70));
    const std::uint64_t newExponent = exponent > lower ? exponent - lower : 0;
    bits = (bits & ~(std::uint64_t{0x7ff} << 52)) | (newExponent << 52);
    bits ^= random.OneIn(2) ? std::uint64_t{1} << 63 : 0;
    bits ^= random.Bits() & (random.OneIn(2) ? 0xfULL : 0xfffffULL);
    double b = 0;
    std::memcpy(&b, &bits, sizeof b);
    return b;
}

void HashSum(Hash& hash, double a, double b)
{
    const Extended sum = Extended::Sum(a, b);
    hash.Number(sum);
    const std::optional<double> rounded = sum.ToDouble();
    hash.Byte(rounded ? 1 : 0);
    if (rounded)
        hash.Double(*rounded);
}

// Text boxes of 7 pixels per character and 13 high, left white: glyphs are
// the front-end's fonts, not the core's.
class FixedText : public TextPainter {
public:
    TextSize Measure(const std::string& text) override { return {7 * static_cast<int>(text.size()), 13}; }
    void Paint(PixelImage&, int, int, const std::string&) override { }
};

// A session as a user might have it: presses (some outside the picture),
// edges typed with good and bad texts, runs and display steps between them.
void HashSession(Hash& hash, Random& random)
{
    GraphStore store;
    FormCreate(store);
    FixedText text;
    RasterCanvas canvas(705, 481, text);
    GridRows grid(4, 4);
    const int actions = random.Between(10, 400);
    for (int action = 0; action < actions; ++action) {
        const int kind = random.Between(0, 99);
        try {
            if (kind < 25) {
                const bool outside = random.OneIn(15);
                const int x = outside ? random.Between(-3000, 3000) : random.Between(0, 704);
                const int y = outside ? random.Between(-3000, 3000) : random.Between(0, 480);
                PlaceVertex(store, canvas, x, y);
            } else if (kind < 80) {
                const int top = store.VertexCount + 1;
                const std::string a = std::to_string(random.Between(random.OneIn(20) ? -1 : 1, top));
                const std::string b = std::to_string(random.Between(random.OneIn(20) ? -1 : 1, top));
                const std::string weight
                    = random.OneIn(3) ? WeightText(random) : std::to_string(random.Between(-3, 60));
                EnterEdge(store, canvas, grid, a, b, weight);
            } else if (kind < 90) {
                RunRounds(store);
                hash.Text(TotalWeightText(store));
            } else {
                ShowNextStep(store, canvas);
            }
        } catch (const AppError& error) {
            hash.Text(error.what());
        }
    }
    RunRounds(store);
    hash.Text(TotalWeightText(store));
    hash.Double(store.TotalWeight);
    hash.Word(static_cast<std::uint64_t>(store.VertexCount));
    hash.Word(static_cast<std::uint64_t>(store.TreeEdges));
    for (const TPick& pick : store.Picks) {
        hash.Word(static_cast<std::uint64_t>(pick.From));
        hash.Word(static_cast<std::uint64_t>(pick.To));
        hash.Word(static_cast<std::uint64_t>(pick.Round));
    }
    for (int step = 0; step < 40; ++step)
        ShowNextStep(store, canvas);
    hash.Word(static_cast<std::uint64_t>(grid.RowCount()));
    hash.Word(static_cast<std::uint64_t>(grid.FixedRows()));
    for (int row = 0; row < store.EdgeEntries + 2; ++row)
        for (int col = 1; col <= 3; ++col)
            hash.Text(grid.Cell(col, row));
    for (int i = 0; i < canvas.Width() * canvas.Height(); ++i)
        hash.Word(canvas.Pixels()[i]);
}

} // namespace

// corehash [--parts]: prints the hash; with --parts, first the hash of each
// part, to tell which one differs between two platforms.
int main(int argc, char* argv[])
{
    const bool parts = argc > 1 && std::string(argv[1]) == "--parts";
    Random random;
    Hash all;
    for (const char separator : {'.', ','}) {
        NumberSettings::Instance().DecimalSeparator = separator;
        Hash texts;
        for (int i = 0; i < 40000; ++i)
            HashWeight(texts, WeightText(random));
        Hash sums;
        for (int i = 0; i < 200000; ++i) {
            const double a = AnyDouble(random);
            HashSum(sums, a, random.OneIn(3) ? AnyDouble(random) : Near(random, a));
        }
        Hash sessions;
        for (int i = 0; i < 60; ++i)
            HashSession(sessions, random);
        for (const auto& [name, part] : {std::pair{"texts", texts}, {"sums", sums}, {"sessions", sessions}}) {
            if (parts)
                std::printf("%s with '%c' %016llx\n", name, separator, static_cast<unsigned long long>(part.Value()));
            all.Word(part.Value());
        }
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(all.Value()));
    return 0;
}
