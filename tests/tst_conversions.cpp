// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "numbers/apperror.h"
#include "numbers/conversions.h"
#include "numbers/numbersettings.h"
#include "separatorscope.h"

#include <QtTest>

#include <cfloat>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

// The message of the AppError that call raises, or an empty text if it
// raises none.
template <typename Call>
QString ErrorOf(Call call)
{
    // Only AppError is caught; an exception of another type leaves ErrorOf and is not taken for
    // the expected message. The value that call returns is dropped.
    try {
        call();
    } catch (const AppError& error) {
        return QString::fromStdString(error.what());
    }
    // Both messages built below are never empty, so a text that is wrongly accepted gives an empty
    // result here and fails the comparison.
    return {};
}

// Quotes the text exactly as it was passed in, so a rejected "1 " has to appear in the message
// with its trailing blank.
QString IntegerMessage(const std::string& text)
{
    return QString::fromStdString("'" + text + "' is not a valid integer value");
}

QString FloatMessage(const std::string& text)
{
    return QString::fromStdString("'" + text + "' is not a valid floating point value");
}

// A double's exact bits, sign of zero and denormals included, where QCOMPARE
// would compare to about 12 digits.
QString Exactly(double value)
{
    // The longest result, such as -0x1.fffffffffffffp+1023, has 24 characters, so 40 leave room
    // for the terminating zero.
    char text[40];
    // Hexadecimal digits show the 53-bit significand without rounding, and the sign is printed for
    // zero too, so -0.0 and 0.0 give different texts.
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// The largest double, (2^53 - 1) × 2^971, and the numbers around the point
// halfway to 2^1024, from which a double overflows, written out in full.
const std::string LargestDouble = "17976931348623157081452742373170435679807056752584499659891747680315726078002853876"
                                  "05895586327668781715404589535143824642343213268894641827684675467035375169860499105"
                                  "76551282076245490090389328944075868508455133942304583236903222948165808559332123348"
                                  "274797826204144723168738177180919299881250404026184124858368";
// This is 2^1024 - 2^970. The largest double has the odd significand 2^53 - 1, so a tie at this
// point goes to the even neighbour 2^1024, which a double cannot hold.
const std::string HalfwayToOverflow = "1797693134862315807937289714053034150799341327100378269361737789804449682927647"
                                      "5094664901797758720709633028641669288791094655554785194040263065748867150582068"
                                      "1908902000708383676273854845817711531764475730270069855571366959622842914819860"
                                      "834936475292719074168444365510704342711559699508093042880177904174497792";
// The last digit goes from 2 to 1, which makes the number smaller by exactly one. Extended numbers
// lie 2^960 apart here, so reading it gives the halfway point again.
const std::string JustBelowHalfwayToOverflow = HalfwayToOverflow.substr(0, HalfwayToOverflow.size() - 1) + "1";
// Halfway between the extended number next below that point and the point
// itself: the tie goes to the point, whose significand is even.
const std::string ExtendedTieBelowOverflow
    = "1797693134862315807888563143996034155397574415161002327807356655516474645293"
      "3079771804254363220399404509747888375188278133390308973623606853892790373890"
      "4273658619908352552056966508215995839475016829080902525043031394967162883233"
      "725383018035973777855246200986636631027897928842158147369319501965882908217442304";
// The last digit goes from 4 to 3, one below the tie, so the nearest extended number is now the
// lower one, 2^960 below the halfway point.
const std::string JustBelowExtendedTie = ExtendedTieBelowOverflow.substr(0, ExtendedTieBelowOverflow.size() - 1) + "3";

} // namespace

// Qt Test runs the private slots in the order they are declared. Where a slot has a partner ending
// in _data, that partner runs first and fills a table, and the slot then runs once for each row.
// QFETCH finds a column by its name and type, so both must agree with the addColumn call.
class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void strToIntAccepts_data();
    void strToIntAccepts();
    // Each row must raise the integer message with the row's own text in it; raising some other
    // AppError is not enough.
    void strToIntRejects_data();
    void strToIntRejects();

    // These rows read a text to an extended number and then round it to a double, so their
    // expected values include the effect of both roundings.
    void strToFloatAccepts_data();
    void strToFloatAccepts();
    void strToFloatRejects_data();
    void strToFloatRejects();
    // Covers the second step by itself: the text must be readable as an extended number, and
    // rounding that to a double then gives a value or raises the overflow error.
    void roundingToDouble_data();
    void roundingToDouble();

    void floatToStr_data();
    void floatToStr();
    // Changes the locale of the whole process for a moment, so it has to put it back before
    // anything can end the slot early.
    void floatToStrUnderProcessLocale_data();
    void floatToStrUnderProcessLocale();

    void separatorForLocale_data();
    void separatorForLocale();
    // Works on the real environment variables of the process and restores them, as later code in
    // the same process would see the changes.
    void separatorFromEnvironment();
};

// clang-format off
void TestConversions::strToIntAccepts_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<qint32>("expected");

    // The expected values must have the column's type, qint32, as Qt Test checks the type of what
    // is streamed into a row; a plain int literal fits.
    QTest::newRow("zero") << std::string("0") << 0;
    QTest::newRow("decimal") << std::string("123") << 123;
    QTest::newRow("leading blanks") << std::string("   42") << 42;
    QTest::newRow("plus") << std::string("+7") << 7;
    QTest::newRow("minus") << std::string("-7") << -7;
    QTest::newRow("blanks before the sign") << std::string("  -15") << -15;
    // The length of the text is no limit, only the value is: eighteen digits are fine when they
    // come to 12.
    QTest::newRow("decimal leading zeros") << std::string("000000000000000012") << 12;
    QTest::newRow("largest") << std::string("2147483647") << 2147483647;
    QTest::newRow("largest with plus") << std::string("+2147483647") << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type than the column.
    QTest::newRow("smallest") << std::string("-2147483648") << qint32(-2147483647 - 1);

    // The prefixes $, x, X, 0x and 0X all switch to base 16, so the digits 10 mean 16 here.
    QTest::newRow("dollar") << std::string("$10") << 16;
    QTest::newRow("x") << std::string("x1f") << 31;
    QTest::newRow("X") << std::string("X1F") << 31;
    QTest::newRow("0x") << std::string("0x10") << 16;
    // Digits of either case may be mixed: 10 × 256 + 11 × 16 + 12 = 2748.
    QTest::newRow("0X") << std::string("0XaBc") << 2748;
    QTest::newRow("hex with leading blanks") << std::string("  $2") << 2;
    QTest::newRow("hex largest positive") << std::string("$7FFFFFFF") << 2147483647;
    // Hexadecimal digits give a 32-bit pattern, not a magnitude: 2^31 has the top bit set and
    // reads as 2^31 - 2^32 = -2^31. The same value in decimal, 2147483648, is rejected.
    QTest::newRow("eight digits turn negative") << std::string("$80000000") << qint32(-2147483647 - 1);
    QTest::newRow("all bits") << std::string("0xFFFFFFFF") << -1;
    QTest::newRow("eight digits from 8") << std::string("$8000000F") << qint32(-2147483633);
    // Leading zeros are not significant digits.
    QTest::newRow("hex leading zeros") << std::string("$0000000001") << 1;
    // Ten digits, but the two leading zeros do not count towards the limit of eight; the pattern
    // FFFFFFFE is -2.
    QTest::newRow("hex zeros before eight digits") << std::string("0x00FFFFFFFE") << -2;
    // A sign negates the 32-bit pattern.
    QTest::newRow("minus hex") << std::string("-$10") << -16;
    QTest::newRow("plus hex") << std::string("+0x10") << 16;
    // The pattern is -1 before the sign is applied, so the minus turns it into 1.
    QTest::newRow("minus negative pattern") << std::string("-$FFFFFFFF") << 1;
    // Negating 2^31 modulo 2^32 gives 2^31 again, so the result stays the smallest integer and no
    // error is raised.
    QTest::newRow("minus smallest pattern wraps") << std::string("-$80000000") << qint32(-2147483647 - 1);
}
// clang-format on

void TestConversions::strToIntAccepts()
{
    QFETCH(std::string, text);
    QFETCH(qint32, expected);

    QCOMPARE(StrToInt(text), expected);
}

// clang-format off
void TestConversions::strToIntRejects_data()
{
    QTest::addColumn<std::string>("text");

    QTest::newRow("empty") << std::string();
    QTest::newRow("blanks only") << std::string("   ");
    QTest::newRow("sign only") << std::string("-");
    // Blanks are skipped only in front of the number; StrToFloat, in contrast, also takes them
    // after it.
    QTest::newRow("trailing blank") << std::string("1 ");
    QTest::newRow("blank after sign") << std::string("- 1");
    QTest::newRow("tab is no blank") << std::string("\t1");
    QTest::newRow("two signs") << std::string("+-1");
    QTest::newRow("fraction") << std::string("1.5");
    QTest::newRow("comma") << std::string("1,0");
    QTest::newRow("exponent") << std::string("1e3");
    QTest::newRow("letter after") << std::string("12a");
    QTest::newRow("word") << std::string("one");
    // One past each end of the range, here and in the next row: decimal input is checked against
    // the bounds and does not wrap as a hexadecimal pattern does.
    QTest::newRow("above largest") << std::string("2147483648");
    QTest::newRow("below smallest") << std::string("-2147483649");
    // A 64-bit accumulator would wrap on this many digits and might land inside the range, so the
    // overflow has to be noticed while the digits are read.
    QTest::newRow("far beyond 64 bits") << std::string("123456789012345678901234567890");
    QTest::newRow("dollar alone") << std::string("$");
    QTest::newRow("0x alone") << std::string("0x");
    QTest::newRow("x alone") << std::string("x");
    // This is 2^32, whose low 32 bits are all zero; keeping only those bits would quietly give 0.
    QTest::newRow("nine significant hex digits") << std::string("$100000000");
    QTest::newRow("nine hex digits") << std::string("0x123456789");
    QTest::newRow("not a hex digit") << std::string("$1G");
    QTest::newRow("sign after prefix") << std::string("0x-1");
    QTest::newRow("blank after prefix") << std::string("$ 1");
    QTest::newRow("two prefixes") << std::string("$0x1");
    // Only a single zero directly before the x makes a prefix, though further zeros are welcome
    // after it.
    QTest::newRow("zeros before x") << std::string("00x1");
    QTest::newRow("hex trailing blank") << std::string("$1 ");
}
// clang-format on

void TestConversions::strToIntRejects()
{
    QFETCH(std::string, text);

    // The result of StrToInt is not used: the row passes only if the call raises the error and
    // quotes the text unchanged.
    QCOMPARE(ErrorOf([&] { StrToInt(text); }), IntegerMessage(text));
}

// clang-format off
void TestConversions::strToFloatAccepts_data()
{
    QTest::addColumn<std::string>("text");
    // The separator belongs to the row because reading depends on the global NumberSettings; the
    // slot sets it through SeparatorScope, which restores the old one when the row ends, also
    // after a failure.
    QTest::addColumn<char>("separator");
    QTest::addColumn<double>("expected");

    QTest::newRow("whole") << std::string("7") << '.' << 7.0;
    QTest::newRow("fraction") << std::string("1.5") << '.' << 1.5;
    QTest::newRow("blanks around") << std::string("  1.5  ") << '.' << 1.5;
    QTest::newRow("minus") << std::string("-2.25") << '.' << -2.25;
    QTest::newRow("plus") << std::string("+3") << '.' << 3.0;
    // Digits are needed on one side of the separator only, as this row and the next show; a
    // separator with none at all is rejected.
    QTest::newRow("no whole part") << std::string(".5") << '.' << 0.5;
    QTest::newRow("no fraction digits") << std::string("5.") << '.' << 5.0;
    QTest::newRow("leading zeros") << std::string("007.50") << '.' << 7.5;
    QTest::newRow("exponent") << std::string("1e3") << '.' << 1000.0;
    QTest::newRow("capital exponent") << std::string("1E3") << '.' << 1000.0;
    QTest::newRow("exponent plus") << std::string("1e+2") << '.' << 100.0;
    QTest::newRow("exponent minus") << std::string("2.5e-3") << '.' << 0.0025;
    QTest::newRow("zero") << std::string("0") << '.' << 0.0;
    QTest::newRow("comma") << std::string("1,5") << ',' << 1.5;
    QTest::newRow("comma negative") << std::string("-0,25") << ',' << -0.25;
    QTest::newRow("comma exponent") << std::string(" 2,5E-5 ") << ',' << 2.5e-5;
    QTest::newRow("comma whole") << std::string("12") << ',' << 12.0;
    QTest::newRow("one tenth") << std::string("0.1") << '.' << 0.1;
    QTest::newRow("many digits") << std::string("3.14159265358979323846264338327950288") << '.' << 3.141592653589793;
    // The text is 2^53 + 1, which an extended number holds exactly. It lies midway between the
    // doubles 2^53 and 2^53 + 2, and the tie goes to 2^53, whose significand is even.
    QTest::newRow("halfway between doubles rounds to even")
        << std::string("9007199254740993") << '.' << 9007199254740992.0;
    // Past halfway by more than half an extended step, or by less, which the
    // extended rounding takes back to the tie.
    QTest::newRow("a digit past halfway within the extended precision")
        << std::string("9007199254740993.001") << '.' << 9007199254740994.0;
    // Extended numbers are 2^-10, about 0.00098, apart here, so half a step is about 0.00049. The
    // 0.001 of the row above exceeds that and moves one step past the tie, which then rounds up;
    // 0.0001 does not, falls back to the tie and ends at 2^53.
    QTest::newRow("a digit past halfway below the extended precision")
        << std::string("9007199254740993.0001") << '.' << 9007199254740992.0;
    // The extended number nearest to it lies halfway between two doubles
    // and rounds to even; read straight into a double it would round up.
    QTest::newRow("rounded twice, to the extended tie first")
        << std::string("1.000000000000000111076512571139929") << '.' << 1.0;
}
// clang-format on

void TestConversions::strToFloatAccepts()
{
    QFETCH(std::string, text);
    QFETCH(char, separator);
    QFETCH(double, expected);
    const SeparatorScope scope(separator);

    // Compares the exact bits: the doubles around 2^53 differ only in the sixteenth digit, beyond
    // what QCOMPARE looks at in doubles.
    QCOMPARE(Exactly(RoundToDouble(StrToFloat(text))), Exactly(expected));
}

// clang-format off
void TestConversions::strToFloatRejects_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<char>("separator");

    QTest::newRow("empty") << std::string() << '.';
    QTest::newRow("blanks only") << std::string("  ") << '.';
    // Only the separator that is set counts. The other one is an error, not a thousands separator
    // to be skipped.
    QTest::newRow("comma under full stop") << std::string("1,5") << '.';
    QTest::newRow("full stop under comma") << std::string("1.5") << ',';
    QTest::newRow("separator alone") << std::string(".") << '.';
    QTest::newRow("comma alone") << std::string(",") << ',';
    QTest::newRow("sign alone") << std::string("-") << '.';
    QTest::newRow("two separators") << std::string("1.5.2") << '.';
    QTest::newRow("blank inside") << std::string("1 .5") << '.';
    QTest::newRow("blank after sign") << std::string("- 1") << '.';
    QTest::newRow("two signs") << std::string("+-1") << '.';
    QTest::newRow("letter after") << std::string("1.5x") << '.';
    QTest::newRow("word") << std::string("abc") << '.';
    QTest::newRow("exponent without digits") << std::string("1e") << '.';
    QTest::newRow("exponent sign without digits") << std::string("1e+") << '.';
    QTest::newRow("exponent without mantissa") << std::string("e5") << '.';
    QTest::newRow("fractional exponent") << std::string("1e2.5") << '.';
    // Words and hexadecimal forms that the C library's strtod accepts are errors here, so
    // StrToFloat cannot be replaced by a plain call to it.
    QTest::newRow("infinity") << std::string("inf") << '.';
    QTest::newRow("nan") << std::string("nan") << '.';
    QTest::newRow("hexadecimal") << std::string("0x10") << '.';
    QTest::newRow("tab is no blank") << std::string("\t1") << '.';
    QTest::newRow("beyond extended range") << std::string("1e5000") << '.';
    // The largest extended number is about 1.1897e4932, so this is only just out of range.
    QTest::newRow("negative beyond extended range") << std::string("-1.2e4932") << '.';
    // The exponent itself is too long for a 64-bit integer, so it must not wrap round to a small
    // one that would make the text look valid.
    QTest::newRow("exponent beyond any integer") << std::string("1e99999999999999999999999") << '.';
}
// clang-format on

void TestConversions::strToFloatRejects()
{
    QFETCH(std::string, text);
    QFETCH(char, separator);
    const SeparatorScope scope(separator);

    // A number beyond the extended range gets the same message as a malformed text; the separate
    // overflow message belongs to RoundToDouble.
    QCOMPARE(ErrorOf([&] { StrToFloat(text); }), FloatMessage(text));
}

// clang-format off
void TestConversions::roundingToDouble_data()
{
    QTest::addColumn<std::string>("text");
    // Where this is true the expected value is not looked at, and the 0.0 in those rows only fills
    // the column.
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<double>("expected");

    // Well inside the extended range, so reading succeeds and the error comes from the rounding.
    QTest::newRow("1e400") << std::string("1e400") << true << 0.0;
    QTest::newRow("-1e400") << std::string("-1e400") << true << 0.0;
    QTest::newRow("near the extended limit") << std::string("1e4932") << true << 0.0;
    // Halfway between the largest double and 2^1024 lies near 1.79769313486231581e308.
    QTest::newRow("rounds down to largest") << std::string("1.7976931348623158e308") << false << DBL_MAX;
    QTest::newRow("rounds up past largest") << std::string("1.7976931348623159e308") << true << 0.0;
    QTest::newRow("largest written out") << LargestDouble << false << DBL_MAX;
    // Already an extended number, so reading leaves it as it is; the tie then goes up to 2^1024
    // and overflows.
    QTest::newRow("halfway to 2^1024 overflows") << HalfwayToOverflow << true << 0.0;
    QTest::newRow("negative halfway to 2^1024 overflows") << "-" + HalfwayToOverflow << true << 0.0;
    // Rounded once, straight to a double, this would give the largest double. The extended step
    // first lifts it to the halfway point, and the second rounding overflows.
    QTest::newRow("just below halfway rounds to it first") << JustBelowHalfwayToOverflow << true << 0.0;
    // Two ties in a row: 2^959 below the halfway point, reading goes up to that point, and from
    // there rounding goes up to 2^1024.
    QTest::newRow("extended tie below halfway rounds to it") << ExtendedTieBelowOverflow << true << 0.0;
    // Reading now goes down to the extended number 2^960 below the halfway point, which is nearer
    // to the largest double than to 2^1024.
    QTest::newRow("just below that tie stays the largest") << JustBelowExtendedTie << false << DBL_MAX;
    QTest::newRow("negative largest") << std::string("-1.7976931348623158e308") << false << -DBL_MAX;
    QTest::newRow("1e-400 underflows") << std::string("1e-400") << false << 0.0;
    // Too small a value becomes zero without an error, unlike too large a one, and the zero keeps
    // the sign of the text.
    QTest::newRow("-1e-400 underflows") << std::string("-1e-400") << false << -0.0;
    // Too small even for an extended number, so it is already zero after reading; 1e5000 at the
    // other end is an error.
    QTest::newRow("below extended underflows") << std::string("1e-5000") << false << 0.0;
    QTest::newRow("exponent below any integer underflows")
        << std::string("-1e-99999999999999999999") << false << -0.0;
    // The smallest denormal double, 2^-1074, must not be flushed to zero.
    QTest::newRow("denormal kept") << std::string("4.9406564584124654e-324") << false << DBL_TRUE_MIN;
    QTest::newRow("negative zero") << std::string("-0") << false << -0.0;
}
// clang-format on

void TestConversions::roundingToDouble()
{
    QFETCH(std::string, text);
    QFETCH(bool, overflows);
    QFETCH(double, expected);
    // The texts are written with a full stop, whatever the caller's locale.
    const SeparatorScope scope('.');

    // Read outside ErrorOf on purpose of the split between the steps: an error raised here would
    // leave the slot, and could not pass for the overflow expected below.
    const Extended extended = StrToFloat(text);
    if (overflows)
        QCOMPARE(ErrorOf([&] { RoundToDouble(extended); }), QString(FloatingPointOverflow));
    else
        QCOMPARE(Exactly(RoundToDouble(extended)), Exactly(expected));
}

// clang-format off
void TestConversions::floatToStr_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("expected");

    // The sum is 0.30000000000000004 as a double; rounding to fifteen significant digits and
    // dropping trailing zeros leaves 0.3.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << '.' << "0.3";
    QTest::newRow("zero") << 0.0 << '.' << "0";
    // The sign of zero is dropped in the text, although StrToFloat and RoundToDouble keep it.
    QTest::newRow("negative zero") << -0.0 << '.' << "0";
    QTest::newRow("one") << 1.0 << '.' << "1";
    QTest::newRow("whole") << 11.0 << '.' << "11";
    QTest::newRow("trailing zeros of a whole") << 100.0 << '.' << "100";
    QTest::newRow("negative whole") << -4.0 << '.' << "-4";
    QTest::newRow("fraction") << 1.5 << '.' << "1.5";
    QTest::newRow("fraction with comma") << 1.5 << ',' << "1,5";
    QTest::newRow("negative fraction") << -2.25 << '.' << "-2.25";
    QTest::newRow("mixed") << 123456.789 << '.' << "123456.789";
    QTest::newRow("one third") << 1.0 / 3.0 << '.' << "0.333333333333333";
    QTest::newRow("two thirds rounded") << 2.0 / 3.0 << '.' << "0.666666666666667";
    QTest::newRow("fifteen nines") << 999999999999999.0 << '.' << "999999999999999";
    QTest::newRow("1e14") << 1e14 << '.' << "100000000000000";
    // Up to fifteen digits before the separator are written out, so 1e14 is still plain and 1e15
    // takes the exponent form, with neither a plus sign nor padding zeros in the exponent.
    QTest::newRow("1E15") << 1e15 << '.' << "1E15";
    QTest::newRow("-1E15") << -1e15 << '.' << "-1E15";
    // The form follows from the rounded digits, not from the value: it is below 1e15, but fifteen
    // digits round it up to a sixteen-digit whole number.
    QTest::newRow("rounds up to 1E15") << 999999999999999.9 << '.' << "1E15";
    QTest::newRow("large with comma") << 1.5e20 << ',' << "1,5E20";
    QTest::newRow("fifteen digits of a large value") << 123456789012345678.0 << '.' << "1.23456789012346E17";
    // Fifteen digits round this up, so the text names a number slightly above the largest double.
    QTest::newRow("largest double") << DBL_MAX << '.' << "1.79769313486232E308";
    QTest::newRow("0.0001") << 0.0001 << '.' << "0.0001";
    QTest::newRow("0.00012") << 0.00012 << '.' << "0.00012";
    // The plain form ends at 0.0001; the row above has the same exponent and stays plain, while
    // this one is a power of ten lower.
    QTest::newRow("just below 0.0001") << 0.00009 << '.' << "9E-5";
    QTest::newRow("2,5E-5") << 2.5e-5 << ',' << "2,5E-5";
    QTest::newRow("-2.5E-5") << -2.5e-5 << '.' << "-2.5E-5";
    QTest::newRow("tiny") << 1e-300 << '.' << "1E-300";
    QTest::newRow("denormal") << DBL_TRUE_MIN << '.' << "4.94065645841247E-324";
}
// clang-format on

void TestConversions::floatToStr()
{
    QFETCH(double, value);
    QFETCH(char, separator);
    QFETCH(QString, expected);
    const SeparatorScope scope(separator);

    QCOMPARE(QString::fromStdString(FloatToStr(value)), expected);
}

void TestConversions::floatToStrUnderProcessLocale_data()
{
    QTest::addColumn<QByteArray>("locale");

    QTest::newRow("comma") << QByteArray("ru_RU.UTF-8");
    // A separator of more than one byte breaks code that looks for a single character in the C
    // library's output and swaps it.
    QTest::newRow("separator of two bytes") << QByteArray("ps_AF.UTF-8");
}

// The window sets the process locale from the environment, and with it the C
// library's separator; the text keeps NumberSettings' one.
void TestConversions::floatToStrUnderProcessLocale()
{
    QFETCH(QByteArray, locale);
    const SeparatorScope scope('.');
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string saved = setlocale(LC_NUMERIC, nullptr);
    // A null result means the locale was not changed, so skipping here leaves nothing to restore.
    if (!setlocale(LC_NUMERIC, locale.constData()))
        QSKIP("locale not installed");

    // One value for each form of text: plain, with a negative exponent and with a positive one.
    const std::string plain = FloatToStr(-123456.789);
    const std::string small = FloatToStr(2.5e-5);
    const std::string large = FloatToStr(123456789012345678.0);
    // Restored before the comparisons, since a failing QCOMPARE returns from the slot at once and
    // would leave the foreign locale in force for the slots that follow.
    setlocale(LC_NUMERIC, saved.c_str());
    QCOMPARE(QString::fromStdString(plain), "-123456.789");
    QCOMPARE(QString::fromStdString(small), "2.5E-5");
    QCOMPARE(QString::fromStdString(large), "1.23456789012346E17");
}

// clang-format off
void TestConversions::separatorForLocale_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcNumeric");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<char>("expected");

    QTest::newRow("Russian") << "ru_RU.UTF-8" << "" << "" << ',';
    QTest::newRow("C") << "C" << "" << "" << '.';
    QTest::newRow("English") << "en_US.UTF-8" << "" << "" << '.';
    // An empty text stands for a variable that is not set; with all three empty the separator is
    // the full stop.
    QTest::newRow("nothing set") << "" << "" << "" << '.';
    QTest::newRow("LANG alone") << "" << "" << "ru_RU" << ',';
    QTest::newRow("LC_NUMERIC over LANG") << "" << "ru_RU.UTF-8" << "en_US.UTF-8" << ',';
    // The first value that is not empty decides, in the order LC_ALL, LC_NUMERIC, LANG, even when
    // both later ones call for a comma.
    QTest::newRow("LC_ALL over both") << "C.UTF-8" << "ru_RU.UTF-8" << "ru_RU.UTF-8" << '.';
    // The character set after the dot plays no part; the LANG row above has none at all and gives
    // a comma too.
    QTest::newRow("LC_ALL Russian over both") << "ru_RU.KOI8-R" << "C" << "C" << ',';
}
// clang-format on

void TestConversions::separatorForLocale()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcNumeric);
    QFETCH(QString, lang);
    QFETCH(char, expected);

    QCOMPARE(NumberSettings::SeparatorFor(lcAll.toStdString(), lcNumeric.toStdString(), lang.toStdString()), expected);
}

void TestConversions::separatorFromEnvironment()
{
    const QByteArray names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    QByteArray saved[3];
    // Kept apart from the values, because a variable that was set but empty must come back as
    // empty and one that was not set must be removed.
    bool wasSet[3] = {};
    for (int i = 0; i < 3; ++i) {
        wasSet[i] = qEnvironmentVariableIsSet(names[i].constData());
        saved[i] = qgetenv(names[i].constData());
    }

    // A variable that is set but empty is passed over like an unset one.
    qputenv("LC_ALL", "");
    // Only this variable calls for a comma. Were the empty LC_ALL taken as a choice, or LANG asked
    // first, the result would be a full stop.
    qputenv("LC_NUMERIC", "ru_RU.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    const char separator = NumberSettings::SeparatorFromEnvironment();

    // The environment is put back before the comparison, which returns from the slot when it
    // fails.
    for (int i = 0; i < 3; ++i) {
        if (wasSet[i])
            qputenv(names[i].constData(), saved[i]);
        else
            qunsetenv(names[i].constData());
    }
    QCOMPARE(separator, ',');
}

// Runs the slots without creating an application object, which none of them needs. The moc file is
// included below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
