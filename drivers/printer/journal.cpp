#include "journal.h"

#include <cstdio>

#include "cp1252.h"

namespace vprinter {

std::string quoted(const char *text)
{
    if (text == nullptr)
        return "null";
    std::string out = "\"";
    for (const char *at = text; *at != '\0'; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (fiscal::cp1252::isControl(byte)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        } else {
            if (byte == '"' || byte == '\\')
                out += '\\';
            out += fiscal::cp1252::toUtf8(std::string_view(at, 1));
        }
    }
    return out + "\"";
}

std::string callLine(const char *function, std::initializer_list<Arg> args,
                     std::string_view result)
{
    std::string line = function;
    line += '(';
    bool first = true;
    for (const Arg &arg : args) {
        if (!first)
            line += ", ";
        first = false;
        line += arg.isText ? quoted(arg.text) : std::to_string(arg.number);
    }
    line += ") = ";
    line += result;
    return line;
}

}  // namespace vprinter
