// The text helpers the drivers and the tap share: trimming a settings line,
// and telling UTF-8 from a single-byte code page.
#include <gtest/gtest.h>

#include <string>

#include "trimmed.h"
#include "utf8.h"

namespace fiscal::text {
namespace {

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
struct TrimRow {
    const char *name;
    std::string text;
    std::string expected;
};

void PrintTo(const TrimRow &row, std::ostream *out) { *out << row.name; }

// A blank is a space, tab or carriage return, and only the ends lose them: "\nx\n" comes back
// whole, and so does a no-break space, whose bytes C2 A0 count as text.
const TrimRow kTrimRows[] = {
    {"Nothing", "", ""},
    {"OnlyBlanks", " \t\r \r", ""},
    {"Spaces", "  slow 250  ", "slow 250"},
    {"Tabs", "\tpaper-out\t", "paper-out"},
    {"WindowsLineEnd", "offline\r", "offline"},
    {"CarriageReturnFirst", "\r target", "target"},
    {"InnerBlanksKept", "a \t\r b", "a \t\r b"},
    {"NewlineIsNotABlank", "\nx\n", "\nx\n"},
    {"NoBreakSpaceKept", "\xC2\xA0x", "\xC2\xA0x"},
};

class Trimmed : public ::testing::TestWithParam<TrimRow> {};

TEST_P(Trimmed, DropsSpacesTabsAndCarriageReturnsAtBothEnds)
{
    EXPECT_EQ(trimmed(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, Trimmed, ::testing::ValuesIn(kTrimRows),
                         [](const auto &info) { return std::string(info.param.name); });

struct Utf8Row {
    const char *name;
    std::string bytes;
    bool utf8;
};

void PrintTo(const Utf8Row &row, std::ostream *out) { *out << row.name; }

// E3 opens a three-byte sequence, so an "o" or the end of the text right after it makes the bytes
// ill-formed. C0 AF and E0 80 AF are overlong spellings of 2F, ED A0 80 stands for D800, and F4 90
// 80 80 for 110000, one past the last code point. The literal "a\xA0" "b" is split because b is a
// hex digit and would join the escape.
const Utf8Row kUtf8Rows[] = {
    {"Empty", "", true},
    {"Ascii", "target = C:\\Vendor\\DllQ7.dll", true},
    {"TwoBytes", "Impress\xC3\xA3o", true},
    {"ThreeBytes", "\xE6\x97\xA5\xE6\x9C\xAC", true},
    {"FourBytes", "\xF0\x9F\x98\x80", true},
    {"ByteOrderMark", "\xEF\xBB\xBFx", true},
    {"Windows1252Accent", "Impress\xE3o", false},
    {"Windows1252AtTheEnd", "Impress\xE3", false},
    {"Windows1252NoBreakSpace", "a\xA0" "b", false},
    {"StrayContinuation", "\x80", false},
    {"Overlong", "\xC0\xAF", false},
    {"OverlongThreeBytes", "\xE0\x80\xAF", false},
    {"Surrogate", "\xED\xA0\x80", false},
    {"AboveUnicode", "\xF4\x90\x80\x80", false},
    {"CutShort", "\xE6\x97", false},
};

class Utf8 : public ::testing::TestWithParam<Utf8Row> {};

TEST_P(Utf8, TellsWellFormedUtf8)
{
    EXPECT_EQ(isUtf8(GetParam().bytes), GetParam().utf8)
        << (GetParam().utf8 ? "expected UTF-8" : "expected not UTF-8");
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8, ::testing::ValuesIn(kUtf8Rows),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiscal::text
