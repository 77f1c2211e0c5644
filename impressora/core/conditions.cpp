#include "conditions.h"

#include <algorithm>
#include <functional>

#include "files.h"
#include "paths.h"
#include "trimmed.h"

namespace viewer {
namespace {

constexpr const char *kNoControlFile = "esta impressora não tem arquivo de controle";

// Each line of `text` with its line end, and its 1-based number.
void eachLine(std::string_view text, const std::function<void(std::string_view, int)> &take)
{
    int number = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::size_t length = newline == std::string_view::npos ? text.size() : newline + 1;
        take(text.substr(0, length), ++number);
        text.remove_prefix(length);
    }
}

// A line without its line end and the blanks around it.
std::string_view bare(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    return fiscal::text::trimmed(line);
}

std::string ended(std::string text)
{
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return text;
}

// A line the switches own: one that reads back as exactly what they write.
bool isSwitchLine(std::string_view line)
{
    const std::string_view text = bare(line);
    return !text.empty() && text.front() != '#' &&
           formatConditions(parseConditions(std::string(text))) == std::string(text) + "\n";
}

std::string write(const std::string &controlPath, const std::string &text)
{
    if (controlPath.empty())
        return kNoControlFile;
    // Beside it, so the rename stays on one file system and is whole.
    const std::string temporary = fiscal::os::joined(
        fiscal::os::folderOf(controlPath), "." + fiscal::os::fileNameOf(controlPath) + ".novo");
    return fiscal::os::replaceFile(controlPath, temporary, text);
}

// The control file edited by `edit`; a missing file is an empty one.
std::string edited(const std::string &controlPath,
                   const std::function<std::string(std::string_view)> &edit)
{
    if (controlPath.empty())
        return kNoControlFile;
    std::string text, error;
    if (fiscal::os::readFile(controlPath, text, error) == fiscal::os::ReadOutcome::Failed)
        return error;
    return write(controlPath, edit(text));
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
    return write(controlPath, formatConditions(conditions));
}

std::string withConditions(std::string_view text, const Conditions &conditions)
{
    // A switch line stays where it stands while its condition stays on (the
    // slowness's number brought up to date), so the other lines keep their
    // numbers; one switched off goes, one switched on comes at the end.
    std::vector<std::string> wanted;
    eachLine(formatConditions(conditions), [&](std::string_view line, int) {
        wanted.emplace_back(bare(line));
    });
    std::vector<bool> written(wanted.size(), false);
    const auto wordOf = [](std::string_view line) { return line.substr(0, line.find(' ')); };
    std::string result;
    eachLine(text, [&](std::string_view line, int) {
        if (!isSwitchLine(line)) {
            result += ended(std::string(line));
            return;
        }
        const std::string_view word = wordOf(bare(line));
        for (std::size_t i = 0; i < wanted.size(); ++i)
            if (!written[i] && wordOf(wanted[i]) == word) {
                result += wanted[i] + "\n";
                written[i] = true;
            }
    });
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (!written[i])
            result += wanted[i] + "\n";
    return result;
}

std::string withLinesAdded(std::string_view text, const std::vector<std::string> &lines)
{
    std::string result = ended(std::string(text));
    for (const std::string &line : lines)
        result += ended(std::string(bare(line)));
    return result;
}

std::string withLinesRemoved(std::string_view text, const std::vector<int> &numbers)
{
    std::string result;
    eachLine(text, [&](std::string_view line, int number) {
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            result += line;
    });
    return result;
}

std::string setSwitches(const std::string &controlPath, const Conditions &conditions)
{
    return edited(controlPath, [&](std::string_view text) { return withConditions(text, conditions); });
}

std::string addControlLines(const std::string &controlPath, const std::vector<std::string> &lines)
{
    return edited(controlPath, [&](std::string_view text) { return withLinesAdded(text, lines); });
}

std::string removeControlLines(const std::string &controlPath, const std::vector<int> &numbers)
{
    return edited(controlPath, [&](std::string_view text) { return withLinesRemoved(text, numbers); });
}

}  // namespace viewer
