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

}  // namespace

std::optional<std::pair<std::string, std::size_t>> unquoted(std::string_view from)
{
    if (from.empty() || from.front() != '"')
        return std::nullopt;
    std::string bytes;
    for (std::size_t at = 1; at < from.size();) {
        // A run of characters up to the next quote or backslash.
        const std::size_t end = std::min(from.find_first_of("\"\\", at), from.size());
        const std::string_view run = from.substr(at, end - at);
        bool ascii = true;
        for (const char c : run) {
            const auto byte = static_cast<unsigned char>(c);
            // A control byte is always escaped; one standing bare is not ours.
            if (byte < 0x20 || byte == 0x7F)
                return std::nullopt;
            ascii = ascii && byte < 0x80;
        }
        if (ascii) {
            bytes += run;
        } else {
            const auto converted = cp1252::fromUtf8(run);
            if (!converted)
                return std::nullopt;
            bytes += *converted;
        }
        at = end;
        if (at >= from.size())
            break;
        if (from[at] == '"')
            return std::pair(std::move(bytes), at + 1);
        if (++at >= from.size())  // after the backslash
            return std::nullopt;
        if (from[at] == '"' || from[at] == '\\') {
            bytes += from[at];
            ++at;
        } else if (from[at] == 'x' && at + 2 < from.size() && hexDigit(from[at + 1]) >= 0 &&
                   hexDigit(from[at + 2]) >= 0) {
            bytes += static_cast<char>(hexDigit(from[at + 1]) * 16 + hexDigit(from[at + 2]));
            at += 3;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;  // no closing quote
}

}  // namespace fiscal
