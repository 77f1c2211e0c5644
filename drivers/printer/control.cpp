#include "control.h"

#include <algorithm>
#include <charconv>

#include "files.h"
#include "settings.h"
#include "trimmed.h"
#include "utf8.h"

namespace vprinter {
namespace {

using fiscal::text::trimmed;

// "slow 250": at most a minute, so a typo cannot hang the host for good.
bool slow(std::string_view line, long &milliseconds)
{
    constexpr std::string_view kWord = "slow";
    if (line.substr(0, kWord.size()) != kWord || line.size() == kWord.size() ||
        (line[kWord.size()] != ' ' && line[kWord.size()] != '\t'))
        return false;
    const std::string_view value = trimmed(line.substr(kWord.size()));
    long parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (value.empty() || error != std::errc{} || end != value.data() + value.size() ||
        parsed < 0 || parsed > 60'000)
        return false;
    milliseconds = parsed;
    return true;
}

}  // namespace

Conditions parseControl(std::string_view text,
                        const std::function<void(std::string_view line)> &unknown)
{
    Conditions conditions;
    std::string_view rest = text;
    // Notepad's "UTF-8" starts the file with a byte-order mark.
    if (rest.starts_with(fiscal::text::kUtf8Bom))
        rest.remove_prefix(fiscal::text::kUtf8Bom.size());
    while (!rest.empty()) {
        const auto newline = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, newline));
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line == "paper-out")
            conditions.paperOut = true;
        else if (line == "paper-low")
            conditions.paperLow = true;
        else if (line == "cover-open")
            conditions.coverOpen = true;
        else if (line == "offline")
            conditions.offline = true;
        else if (!slow(line, conditions.slowMilliseconds) && unknown)
            unknown(line);
    }
    return conditions;
}

long waitSlowed(long milliseconds, long slice, const std::function<long()> &wanted,
                const std::function<void(long milliseconds)> &sleep)
{
    long waited = 0;
    while (waited < milliseconds) {
        const long step = std::min(slice, milliseconds - waited);
        sleep(step);
        waited += step;
        milliseconds = std::min(milliseconds, wanted());
    }
    return waited;
}

Conditions ControlFile::read()
{
    std::string text, error;
    if (fiscal::os::readFile(m_path, text, error) != fiscal::os::ReadOutcome::Read)
        return {};
    return parseControl(text, [this](std::string_view line) {
        if (m_reported.emplace(line).second)
            warn("VIRTUAL_PRINTER_CONTROL", "\"" + m_path + "\": unknown line \"" +
                                                std::string(line) + "\" ignored (known: paper-out, "
                                                "paper-low, cover-open, offline, slow <ms>)");
    });
}

}  // namespace vprinter
