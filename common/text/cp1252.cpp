/*
 * Maps text to and from one byte per character through a single table, kHigh. One direction
 * indexes the table and the other searches it, so an edit to it changes both. Conversion from
 * UTF-16 is lossy: a character without a byte turns into '?'. Conversion from UTF-8 is strict: it
 * gives up with no result at the first such character or malformed sequence.
 */
#include "cp1252.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace fiscal::cp1252 {
namespace {

// 0x80..0x9F; every other byte is the Latin-1 code point of its value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char kMissing = '?';

char32_t characterOf(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

char byteOf(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    // The position in the table gives the byte: U+20AC stands at 0 and becomes 0x80, U+0081 stands
    // at 1 and becomes 0x81. U+0080 is not in the table and gives '?'.
    const auto *found = std::find(std::begin(kHigh), std::end(kHigh), character);
    if (found == std::end(kHigh))
        return kMissing;
    return static_cast<char>(0x80 + (found - std::begin(kHigh)));
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

template <typename Unit>
std::string encode(std::basic_string_view<Unit> text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto unit = static_cast<char32_t>(text[at]);
        // The bounds test comes before the look ahead, so a high surrogate at the very end is not
        // read past; it falls to the lone case below.
        if (isHighSurrogate(unit) && at + 1 < text.size() &&
            isLowSurrogate(static_cast<char32_t>(text[at + 1]))) {
            ++at;  // beyond the basic plane: never in the code page
            bytes += kMissing;
        } else {
            bytes += isHighSurrogate(unit) || isLowSurrogate(unit) ? kMissing : byteOf(unit);
        }
    }
    return bytes;
}

template <typename Unit>
std::optional<std::string> encodeField(std::basic_string_view<Unit> text)
{
    if (text.empty())
        return std::nullopt;
    return encode(text);
}

// Three bytes at most are enough, because characterOf yields nothing above U+2122. U+20AC becomes
// E2 82 AC.
void appendUtf8(std::string &out, char32_t character)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

}  // namespace

std::string fromUtf16(std::u16string_view text)
{
    return encode(text);
}

std::optional<std::string> fromField(std::u16string_view text)
{
    return encodeField(text);
}

#if WCHAR_MAX <= 0xFFFF
std::string fromUtf16(std::wstring_view text)
{
    return encode(text);
}

std::optional<std::string> fromField(std::wstring_view text)
{
    return encodeField(text);
}
#endif

std::string toUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, characterOf(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> fromUtf8(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // Zero marks a byte that cannot start a character of the code page: a continuation byte,
        // 0x80 to 0xBF, or a lead of 0xF0 and up.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
        if (length == 0 || at + length > text.size())
            return std::nullopt;
        char32_t character = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next >> 6) != 0x2)
                return std::nullopt;
            character = character << 6 | (next & 0x3F);
        }
        // Overlong forms are not UTF-8; every character of the code page is
        // below U+10000.
        if ((length == 2 && character < 0x80) || (length == 3 && character < 0x800))
            return std::nullopt;
        // byteOf gives '?' both for a real question mark and for a character without a byte, and
        // only the input tells them apart. An encoded surrogate such as ED A0 80 is refused here
        // too.
        const char byte = byteOf(character);
        if (byte == kMissing && character != U'?')
            return std::nullopt;
        bytes += byte;
        at += length;
    }
    return bytes;
}

bool isControl(unsigned char byte)
{
    // The bytes are listed singly because the rest of 0x80 to 0x9F are printable, 0x80 being the
    // euro sign.
    return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
           byte == 0x90 || byte == 0x9D;
}

}  // namespace fiscal::cp1252
