/*
 * Both functions are pure text work on their arguments: one derives a title from a path, the other
 * finishes a fault sentence.
 */
#include "boxtext.h"

#include <cctype>

namespace fiscal {

std::string defaultApplicationTitle(std::string_view modulePath)
{
    const auto separator = modulePath.find_last_of("/\\");
    std::string_view name =
        separator == std::string_view::npos ? modulePath : modulePath.substr(separator + 1);
    // Without a dot, find gives npos and substr keeps the whole name; ".app" leaves an empty
    // title, which the loop below skips.
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

std::string faultBoxText(std::string description)
{
    // Compared as bytes: a UTF-8 lead byte sorts after '.' too.
    if (!description.empty() && static_cast<unsigned char>(description.back()) > '.')
        description += '.';
    return description;
}

}  // namespace fiscal
