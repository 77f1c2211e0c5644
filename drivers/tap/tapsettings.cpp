/*
 * Turns the bytes of a settings file into a target path and a journal path. settingsText() first
 * brings them to UTF-8; parseSettings() then splits each row at its first "=" and keeps the two
 * keys it knows. Rows without "=" are skipped, and a later row replaces an earlier one with the
 * same key.
 */
#include "tapsettings.h"

#include <string_view>

#include "paths.h"
#include "trimmed.h"
#include "utf8.h"

namespace tap {

std::string settingsText(std::string bytes, std::string (*ansiToUtf8)(const std::string &))
{
    if (std::string_view(bytes).starts_with(fiscal::text::kUtf8Bom))
        return bytes.substr(fiscal::text::kUtf8Bom.size());
    if (fiscal::text::isUtf8(bytes))
        return bytes;
    return ansiToUtf8(bytes);
}

Settings parseSettings(std::string bytes, const std::string &folder,
                       std::string (*ansiToUtf8)(const std::string &))
{
    namespace os = fiscal::os;
    using fiscal::text::trimmed;
    Settings settings;
    const std::string content = settingsText(std::move(bytes), ansiToUtf8);
    std::string_view rest = content;
    while (!rest.empty()) {
        const auto newline = rest.find('\n');
        const std::string_view row = rest.substr(0, newline);
        // The last row may lack a line end; taking all that is left then ends the loop.
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        const auto equals = row.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(row.substr(0, equals));
        std::string value(trimmed(row.substr(equals + 1)));
        // An empty value stays empty, so it still counts as unset instead of naming the folder.
        if (!value.empty() && !os::isAbsolute(value))
            value = os::joined(folder, value);
        if (key == "target")
            settings.target = value;
        else if (key == "journal")
            settings.journal = value;
    }
    return settings;
}

}  // namespace tap
