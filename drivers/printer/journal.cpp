/*
 * Renders one call as text, with callLine sending text arguments through quoted and numbers
 * through std::to_string.
 */
#include "journal.h"

#include "quoted.h"

namespace vprinter {

std::string quoted(const char *text)
{
    // The null test comes first, so fiscal::quoted is not handed a null pointer.
    return text == nullptr ? "null" : fiscal::quoted(text);
}

std::string callLine(const char *function, std::initializer_list<Arg> args,
                     std::string_view result)
{
    std::string line = function;
    line += '(';
    bool first = true;
    for (const Arg &arg : args) {
        // An empty list leaves "()".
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
