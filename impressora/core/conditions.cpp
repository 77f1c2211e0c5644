#include "conditions.h"

#include <algorithm>

#include "files.h"
#include "paths.h"
#include "trimmed.h"
#include "utf8.h"

namespace viewer {
namespace {

using fiscal::text::trimmed;

bool isConditionLine(std::string_view line)
{
    return !line.empty() && line.front() != '#';
}

// Each line of `text` (without its line end) to `keep`; the kept ones
// come back joined with '\n', the file's byte-order mark left out.
template <class Keep>
std::string keptLines(std::string_view text, Keep keep)
{
    if (text.starts_with(fiscal::text::kUtf8Bom))
        text.remove_prefix(fiscal::text::kUtf8Bom.size());
    std::string kept;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (keep(trimmed(line))) {
            kept += line;
            kept += '\n';
        }
    }
    return kept;
}

}  // namespace

Conditions parseConditions(const std::string &text) { return vprinter::parseControl(text); }

std::string formatConditions(const Conditions &conditions)
{
    std::string text;
    if (conditions.paperOut)
        text += "paper-out\n";
    if (conditions.paperLow)
        text += "paper-low\n";
    if (conditions.coverOpen)
        text += "cover-open\n";
    if (conditions.offline)
        text += "offline\n";
    if (conditions.slowMilliseconds > 0)
        text += "slow " + std::to_string(conditions.slowMilliseconds) + "\n";
    return text;
}

std::string writeConditions(const std::string &controlPath, const Conditions &conditions)
{
    return writeControlText(controlPath, formatConditions(conditions));
}

std::string_view conditionWord(std::string_view line)
{
    line = trimmed(line);
    return line.substr(0, line.find_first_of(" \t"));
}

std::string withControlLines(std::string_view text, const std::vector<std::string> &lines)
{
    std::vector<std::string_view> present;
    std::string edited = keptLines(text, [&](std::string_view line) {
        if (isConditionLine(line))
            present.push_back(line);
        return true;
    });
    for (const std::string &each : lines) {
        const std::string_view line = trimmed(each);
        if (!isConditionLine(line) ||
            std::find(present.begin(), present.end(), line) != present.end())
            continue;
        edited += line;
        edited += '\n';
        present.push_back(line);
    }
    return edited;
}

std::string withoutControlLine(std::string_view text, std::string_view line)
{
    line = trimmed(line);
    const bool bare = !line.empty() && conditionWord(line) == line;
    return keptLines(text, [&](std::string_view each) {
        if (!isConditionLine(each))
            return true;
        return bare ? conditionWord(each) != line : each != line;
    });
}

std::string withoutControlLines(std::string_view text)
{
    return keptLines(text, [](std::string_view line) { return !isConditionLine(line); });
}

std::string writeControlText(const std::string &controlPath, const std::string &text)
{
    if (controlPath.empty())
        return "esta impressora não tem arquivo de controle";
    // Beside it, so the rename stays on one file system and is whole.
    const std::string temporary = fiscal::os::joined(
        fiscal::os::folderOf(controlPath), "." + fiscal::os::fileNameOf(controlPath) + ".novo");
    return fiscal::os::replaceFile(controlPath, temporary, text);
}

}  // namespace viewer
