// Windows-1252 both ways as the programs and the drivers use it: window text
// (UTF-16) to the driver's bytes, and the driver's bytes to UTF-8.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cp1252.h"

namespace {

using fiscal::cp1252::fromField;
using fiscal::cp1252::fromUtf16;
using fiscal::cp1252::isControl;
using fiscal::cp1252::toUtf8;

// The name becomes part of the test's name, so it must be unique and hold only characters that
// GoogleTest accepts there.
struct EncodeRow {
    const char *name;
    std::u16string text;
    std::string bytes;
};

// A hex escape takes in every hex digit that follows, so "\x80" "5" is split to keep the digit out
// of it. The code page leaves five bytes undefined, and these pair with the controls of the same
// value. U+0080 gives '?' instead, because byte 0x80 is the euro sign. A surrogate pair counts as
// one character: "a😀b" is four UTF-16 units and gives the three bytes "a?b".
const EncodeRow kEncode[] = {
    {"Ascii", u"Teste 1", "Teste 1"},
    {"Accents", u"Conexão Ação", "Conex\xE3o A\xE7\xE3o"},
    {"EuroSign", u"€5", "\x80" "5"},
    {"HighRow", u"‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ",
     "\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"
     "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
    {"LatinOneEdges", u"\u00A0\u00AD\u00FF", "\xA0\xAD\xFF"},
    {"UndefinedBytesKeepTheirControls", u"\u0081\u008D\u008F\u0090\u009D",
     "\x81\x8D\x8F\x90\x9D"},
    {"OtherC1ControlsAreNotInTheCodePage", u"\u0080\u0085\u009F", "???"},
    {"NoBestFitLookAlike", u"Ω Ł ﬁ Ａ", "? ? ? ?"},
    {"OneMarkPerCharacter", u"中文", "??"},
    {"BeyondTheBasicPlaneIsOneCharacter", u"a😀b", "a?b"},
    {"ZeroWidthAndMarksAreCharactersToo", u"a\u200Bb\uFEFFc\u200Ed", "a?b?c?d"},
    {"LoneHighSurrogateAtTheEnd", std::u16string(u"a") + char16_t(0xD83D), "a?"},
    {"LoneHighSurrogateBeforeText", std::u16string{char16_t(0xD83D), u'a'}, "?a"},
    {"LoneLowSurrogate", std::u16string{u'a', char16_t(0xDE00)}, "a?"},
    {"Empty", u"", ""},
};

class Encode : public ::testing::TestWithParam<EncodeRow> {};

TEST_P(Encode, GivesTheCodePageBytesAndOneQuestionMarkForEachMissingCharacter)
{
    const EncodeRow &row = GetParam();
    EXPECT_EQ(fromUtf16(row.text), row.bytes);
    // fromField tells an empty text apart as no value at all; for other texts it must agree with
    // fromUtf16, even where the result is only question marks.
    const std::optional<std::string> field = fromField(row.text);
    if (row.text.empty())
        EXPECT_EQ(field, std::nullopt);
    else
        EXPECT_EQ(field, row.bytes);
#ifdef _WIN32
    // wchar_t has 16 bits on Windows, so copying unit by unit keeps surrogates, paired or alone,
    // as they are.
    const std::wstring wide(row.text.begin(), row.text.end());
    EXPECT_EQ(fromUtf16(std::wstring_view(wide)), row.bytes);
    EXPECT_EQ(fromField(std::wstring_view(wide)), field);
#endif
}

INSTANTIATE_TEST_SUITE_P(Cp1252, Encode, ::testing::ValuesIn(kEncode),
                         [](const auto &info) { return std::string(info.param.name); });

struct DecodeRow {
    const char *bytes;
    const char *utf8;
};

TEST(Cp1252, TurnsIntoUtf8)
{
    // The expected texts are ordinary literals, so the compiler must encode them as UTF-8.
    // "Avan\xE7" "a" is split because 'a' is a hex digit too.
    const DecodeRow rows[] = {
        {"Avan\xE7" "a", "Avança"},
        {"Redu\xE7\xE3o", "Redução"},
        {"\x80 \x93x\x94", "€ “x”"},
        {"\x9F\x8C\x99", "ŸŒ™"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {"\xA0\xFF", "\u00A0ÿ"},
        {"N\xBA 000123", "Nº 000123"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const DecodeRow &row : rows)
        EXPECT_EQ(toUtf8(row.bytes), row.utf8) << row.bytes;
}

// UTF-8 back to UTF-16, enough for what toUtf8 writes (nothing beyond the
// basic plane).
std::u16string utf16Of(const std::string &utf8)
{
    std::u16string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte gives the sequence length, and each further byte adds six bits. For "€",
        // E2 82 AC: E2 means three bytes and leaves 0x2, 82 makes it 0x82, and AC makes it 0x20AC.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        char32_t character = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (std::size_t i = 1; i < length; ++i)
            character = (character << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        out += static_cast<char16_t>(character);
        at += length;
    }
    return out;
}

TEST(Cp1252, EveryByteComesBackFromItsCharacter)
{
    // Goes from byte to UTF-8 to UTF-16 and back, so a loss in either direction shows, also for
    // the five undefined bytes. Zero is not tried here.
    for (int value = 1; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        EXPECT_EQ(fromUtf16(utf16Of(toUtf8(byte))), byte) << value;
    }
}

TEST(Cp1252, ControlBytes)
{
    // The counter is an int because an unsigned char wraps at 255 and would never end the loop.
    for (int value = 0; value < 256; ++value) {
        // Beyond the ASCII controls, only the five bytes without a character in the code page
        // count. 0x80 and 0x85, for example, are printable there.
        const bool control = value < 0x20 || value == 0x7F || value == 0x81 || value == 0x8D ||
                             value == 0x8F || value == 0x90 || value == 0x9D;
        EXPECT_EQ(isControl(static_cast<unsigned char>(value)), control) << value;
    }
}

}  // namespace
