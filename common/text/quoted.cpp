#include "quoted.h"

#include <algorithm>
#include <cstdio>

#include "cp1252.h"

namespace fiscal {

std::string quoted(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (cp1252::isControl(byte)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        } else {
            if (byte == '"' || byte == '\\')
                out += '\\';
            out += cp1252::toUtf8(std::string_view(&c, 1));
        }
    }
    return out + "\"";
}

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Where a text is only checked, its bytes go nowhere.
struct Discard {
    void operator+=(std::string_view) {}
    void operator+=(char) {}
};

// Reads a quoted text at the start of `from`, handing its bytes to `out`:
// the characters it took.
template <class Out>
std::optional<std::size_t> readQuoted(std::string_view from, Out &out)
{
    if (from.empty() || from.front() != '"')
        return std::nullopt;
    for (std::size_t at = 1; at < from.size();) {
        // A run of characters up to the next quote or backslash.
        std::size_t end = at;
        bool ascii = true;
        for (; end < from.size() && from[end] != '"' && from[end] != '\\'; ++end) {
            const auto byte = static_cast<unsigned char>(from[end]);
            // A control byte is always escaped; one standing bare is not ours.
            if (byte < 0x20 || byte == 0x7F)
                return std::nullopt;
            ascii = ascii && byte < 0x80;
        }
        const std::string_view run = from.substr(at, end - at);
        if (ascii) {
            out += run;
        } else {
            const auto converted = cp1252::fromUtf8(run);
            if (!converted)
                return std::nullopt;
            out += *converted;
        }
        at = end;
        if (at >= from.size())
            break;
        if (from[at] == '"')
            return at + 1;
        if (++at >= from.size())  // after the backslash
            return std::nullopt;
        if (from[at] == '"' || from[at] == '\\') {
            out += from[at];
            ++at;
        } else if (from[at] == 'x' && at + 2 < from.size() && hexDigit(from[at + 1]) >= 0 &&
                   hexDigit(from[at + 2]) >= 0) {
            out += static_cast<char>(hexDigit(from[at + 1]) * 16 + hexDigit(from[at + 2]));
            at += 3;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;  // no closing quote
}

}  // namespace

std::optional<std::pair<std::string, std::size_t>> unquoted(std::string_view from)
{
    std::string bytes;
    const auto length = readQuoted(from, bytes);
    if (!length)
        return std::nullopt;
    return std::pair(std::move(bytes), *length);
}

std::optional<std::size_t> quotedLength(std::string_view from)
{
    Discard nowhere;
    return readQuoted(from, nowhere);
}

}  // namespace fiscal
