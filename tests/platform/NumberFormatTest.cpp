/*
 * Pins the exact text NumberFormat produces for whole numbers, doubles, floats and composite
 * format strings. Most tests walk a table of inputs and expected strings in which each row marks
 * one rule or one boundary, and the failure message names the row. Two styles of separator meet
 * here: N0 and N group with a no-break space, and N writes a decimal comma, while custom formats
 * and default text use a plain point. Grouped builds the expected no-break-space text, and
 * malformed formats must end in std::invalid_argument. The tests share no changing state, so they
 * can run in any order.
 */
#include "platform/text/NumberFormat.h"

#include <climits>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// U+00A0 NO-BREAK SPACE, the group separator of "N0".
const std::string NB = "\xC2\xA0";

// Joins the groups with NB but puts none after a leading "-", so {"-", "1", "234"} becomes "-1",
// NB, "234". The sign is passed as a group of its own for that reason.
std::string Grouped(std::initializer_list<const char*> groups) {
    std::string out;
    // The conditional yields a std::string because NB is one, so adding the group joins text
    // instead of moving a pointer.
    for (const char* group : groups)
        out += (out.empty() || out == "-" ? "" : NB) + group;
    return out;
}

} // namespace

// Rows on both sides of 999 and 1000 fix where the first separator appears. LLONG_MIN is the hard
// case: its magnitude, 9223372036854775808, does not fit a long long, so the value cannot simply
// be negated before its digits are written.
TEST(NumberFormatTest, N0GroupsWholeNumbersWithNoBreakSpaces) {
    struct Case {
        long long value;
        std::string text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, Grouped({"1", "000"})},
        {12345, Grouped({"12", "345"})},
        {1234567, Grouped({"1", "234", "567"})},
        {100000, Grouped({"100", "000"})},
        {-1, "-1"},
        {-999, "-999"},
        {-1234, Grouped({"-", "1", "234"})},
        {LLONG_MAX, Grouped({"9", "223", "372", "036", "854", "775", "807"})},
        {LLONG_MIN, Grouped({"-", "9", "223", "372", "036", "854", "775", "808"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
    // The table passes only long long. An int or unsigned converts equally well to long long and
    // to double, so these calls also prove that overload resolution stays unambiguous.
    EXPECT_EQ(NumberFormat::N0(12345), Grouped({"12", "345"})); // plain int
    EXPECT_EQ(NumberFormat::N0(12345u), Grouped({"12", "345"}));
}

TEST(NumberFormatTest, N0OfDoublesRoundsHalfAwayFromZero) {
    struct Case {
        double value;
        std::string text;
    };
    // 2.5 gives 3, where rounding half to even would give 2. 0.49999999999999994 is the largest
    // double below one half; adding 0.5 to it yields exactly 1.0, so rounding by adding and
    // truncating would fail that row. -999.5 gains a digit, which means rounding has to come
    // before grouping. 1e20 is beyond the range of long long and must not pass through one.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "1"},
        {1.5, "2"},
        {2.5, "3"},
        {-2.5, "-3"},
        {0.49999999999999994, "0"},
        {-0.4, "0"}, // no "-0" on screen
        {1234.4, Grouped({"1", "234"})},
        {1234.5, Grouped({"1", "235"})},
        {-999.5, Grouped({"-", "1", "000"})},
        {1e20, Grouped({"100", "000", "000", "000", "000", "000", "000"})},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, CustomFormatsFollowDotNetRules) {
    struct Case {
        long long value;
        const char* format;
        std::string text;
    };
    // The minus sign goes in front of the whole pattern, literals included, hence "- 5". A comma
    // between digit placeholders groups, while each comma after the last one divides by 1000:
    // 1500000 with "0,," is 1.5 and rounds to 2. A negative section replaces the automatic minus,
    // but an empty one falls back to the first section with the sign. The zero section is chosen
    // after scaling and rounding: -400 with "(0,)" becomes 0 and prints "nothing".
    const Case cases[] = {
        // The office's tofu and price format: the space is a literal, not a group separator.
        {1234, "# ##0", "1 234"},
        {5, "# ##0", " 5"},
        {0, "# ##0", " 0"},
        {999, "# ##0", " 999"},
        {1234567, "# ##0", "1234 567"}, // surplus digits all go to the first placeholder
        {-1234, "# ##0", "-1 234"},
        {-5, "# ##0", "- 5"},
        // Padding zeros.
        {5, "00", "05"},
        {125, "00", "125"},
        {0, "00", "00"},
        {-5, "00", "-05"},
        {7, "000", "007"},
        {0, "0", "0"},
        {0, "#", ""},
        {42, "#", "42"},
        // Grouping, scaling, decimals and percent.
        {1234567, "#,##0", "1,234,567"},
        {123, "#,##0", "123"},
        {-1234567, "#,0", "-1,234,567"},
        {1500000, "0,,", "2"},
        {1234, "0,", "1"},
        {-400, "0,", "0"},
        {1234, "0.00", "1234.00"},
        {1234, "0.##", "1234"},
        {50, "0%", "5000%"},
        // Literals.
        {123456789, "###-##-####", "123-45-6789"},
        {18005551212, "(###) ###-####", "(1800) 555-1212"},
        {5, "'#'0", "#5"},
        {5, "\"x:\" 0", "x: 5"},
        {5, "\\#0", "#5"},
        {5, "0 kg", "5 kg"},
        // Sections for positive, negative and zero values.
        {-1234, "0;(0)", "(1234)"},
        {1234, "0;(0)", "1234"},
        {0, "0;(0);zero", "zero"},
        {-7, "0;;zero", "-7"},
        {-400, "0,;(0,);nothing", "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Custom(c.value, c.format), c.text) << c.value << " in \"" << c.format << "\"";
    EXPECT_EQ(NumberFormat::Custom(LLONG_MIN, "0"), "-9223372036854775808");
    // With a sign and a digit after it, the E asks for exponent notation, which is refused instead
    // of being printed as text.
    EXPECT_THROW(NumberFormat::Custom(5, "0E+0"), std::invalid_argument);
    EXPECT_EQ(NumberFormat::Custom(5, "0E"), "5E"); // an E without digits is a literal
}

TEST(NumberFormatTest, CustomFormatsOfDoubles) {
    struct Case {
        double value;
        const char* format;
        std::string text;
    };
    // Rounding happens at the last decimal placeholder and may carry into a new digit, as 999.96
    // becoming 1000.0 shows. A value that rounds to zero loses its minus: -0.04 prints 0.0.
    // Padding zeros stand between the sign and the digits, so -1.5 with "00.0" is -01.5.
    const Case cases[] = {
        {1.5, "0.0", "1.5"},     {1.25, "0.0", "1.3"},
        {0.05, "0.0", "0.1"},    {-0.04, "0.0", "0.0"},
        {0.5, "#", "1"},         {1234.5678, "# ##0.00", "1 234.57"},
        {2.0, "0.##", "2"},      {0.1 + 0.2, "0.###", "0.3"},
        {-1.5, "00.0", "-01.5"}, {999.96, "0.0", "1000.0"},
        {1e-20, "0.00", "0.00"}, {123.456, "0", "123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Custom(c.value, c.format), c.text) << c.value << " in \"" << c.format << "\"";
    // NaN has no digits to lay out, so its name replaces the whole pattern.
    EXPECT_EQ(NumberFormat::Custom(std::nan(""), "0"), "NaN");
}

// Two digits are a minimum width, and minutes never carry into hours: 125 minutes stay "125:00".
TEST(NumberFormatTest, ClockPadsMinutesAndSeconds) {
    EXPECT_EQ(NumberFormat::Clock(5, 7), "05:07");
    EXPECT_EQ(NumberFormat::Clock(0, 0), "00:00");
    EXPECT_EQ(NumberFormat::Clock(0, 59), "00:59");
    EXPECT_EQ(NumberFormat::Clock(125, 0), "125:00");
}

TEST(NumberFormatTest, DefaultTextOfDoubles) {
    struct Case {
        double value;
        std::string text;
    };
    // The digits are the fewest that read back as the same double, so 0.1 stays short while 0.1 +
    // 0.2 needs seventeen. Plain notation gives way to an exponent between 1e14 and 1e15 unless
    // the significant digits fill every place: 1234567890123456 stays plain, but
    // 123456789012345680 has eighteen places for seventeen digits. Small values switch between
    // 0.0001 and 0.00001. The exponent has at least two digits.
    const Case cases[] = {
        {2.0, "2"},
        {-3.0, "-3"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {100.25, "100.25"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1234567890123456"}, // all digits fit, so no exponent
        {123456789012345680.0, "1.2345678901234568E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Default(c.value), c.text) << c.text;
}

// Floats need a path of their own: 0.1f widened to double would print as 0.10000000149011612. The
// switch to an exponent also comes earlier, at 1e7f, though 16777216 stays plain because all its
// digits are significant.
TEST(NumberFormatTest, DefaultTextOfFloatsUsesFloatDigits) {
    struct Case {
        float value;
        std::string text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.5f, "1.5"},
        {2.0f, "2"},
        {-250.0f, "-250"},
        {100.25f, "100.25"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235E+38"},
        {1e-5f, "1E-05"},
        {0.0f, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Default(c.value), c.text) << c.text;
}

TEST(NumberFormatTest, CompositeFillsFormatItems) {
    using NumberFormat::Composite;
    EXPECT_EQ(Composite("{0}", {5}), "5");
    EXPECT_EQ(Composite("{0} / {1}", {3, 10LL}), "3 / 10");
    EXPECT_EQ(Composite("{0:00}:{1:00}", {5, 7}), "05:07");
    // The index picks the argument, so items may appear in any order.
    EXPECT_EQ(Composite("{1:00}:{0:00}", {7, 5}), "05:07");
    EXPECT_EQ(Composite("{0:N0}", {1234567}), Grouped({"1", "234", "567"}));
    EXPECT_EQ(Composite("{0:N0}", {2.5}), "3");
    // N without a count means two decimals.
    EXPECT_EQ(Composite("{0:N}", {1234}), Grouped({"1", "234,00"}));
    EXPECT_EQ(Composite("{0:N2}", {0.125}), "0,13");
    EXPECT_EQ(Composite("{0:N2}", {1.005}), "1,00"); // just below the half
    EXPECT_EQ(Composite("{0:# ##0}", {1234}), "1 234");
    EXPECT_EQ(Composite("{0:D3}", {7}), "007");
    EXPECT_EQ(Composite("{0}", {1.5}), "1.5");
    // The argument must remember that it was a float, or the digits of the widened double would
    // show.
    EXPECT_EQ(Composite("{0}", {0.1f}), "0.1");
    EXPECT_EQ(Composite("{0:0.0}", {0.25f}), "0.3");
    EXPECT_EQ(Composite("x{0}y", {"abc"}), "xabcy");
    EXPECT_EQ(Composite("{0:00}", {std::string("text")}), "text"); // texts ignore formats
    EXPECT_EQ(Composite("{0}", {true}), "True");
    // Doubled braces stand for one literal brace: "{{", then the item "{0}", then "}}".
    EXPECT_EQ(Composite("{{{0}}}", {5}), "{5}");
    // Here no item remains, and the argument that goes unused is not an error.
    EXPECT_EQ(Composite("{{0}}", {5}), "{0}");
    EXPECT_EQ(Composite("no items", {}), "no items");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(Composite("{0,5}|", {42}), "   42|");
    EXPECT_EQ(Composite("{0,-5}|", {42}), "42   |");
    // The grouped text has six characters but seven bytes, so a width counted in bytes would add
    // no space at all.
    EXPECT_EQ(Composite("{0,7:N0}", {12345}), " " + Grouped({"12", "345"})); // U+00A0 is one character
    // Spaces are accepted around the alignment, though not before the index, as the next test
    // shows.
    EXPECT_EQ(Composite("{0 , 3 :0}", {1}), "  1");
}

TEST(NumberFormatTest, CompositeRejectsBadFormatsByName) {
    using NumberFormat::Composite;
    struct Case {
        const char* format;
        const char* problem;
    };
    // Each problem is a fragment of the message that kind of mistake must produce. Only one
    // argument is passed, so index 0 is the only valid one. An index too big for a 32-bit int,
    // such as 99999999999, is reported separately from one that is merely out of range.
    const Case cases[] = {
        {"{1}", "out of range"},   {"{0} {2}", "out of range"},
        {"{0", "closing"},         {"{0:00", "closing"},
        {"a } b", "'}'"},          {"{}", "index"},
        {"{x}", "index"},          {"{ 0}", "index"},
        {"{0,}", "alignment"},     {"{0!}", "unexpected"},
        {"{0:{1}}", "'{'"},        {"{0:X}", "unsupported"},
        {"{0:0E+00}", "exponent"}, {"{99999999999}", "too large"},
    };
    for (const Case& c : cases) {
        // EXPECT_THROW alone would not check the message, so the exception is caught by hand.
        // ADD_FAILURE is reached only when nothing was thrown, and it lets the remaining rows run.
        try {
            Composite(c.format, {1});
            ADD_FAILURE() << "no exception for \"" << c.format << "\"";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.problem)) << c.format;
        }
    }
    EXPECT_THROW(Composite("{0:D2}", {1.5}), std::invalid_argument); // D is for whole numbers only
}
