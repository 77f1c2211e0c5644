#include "conditions.h"

#include <algorithm>
#include <functional>

#include "files.h"
#include "paths.h"
#include "sharedfile.h"
#include "trimmed.h"
#include "utf8.h"

namespace impressora {
namespace {

using fiscal::text::trimmed;

bool isConditionLine(std::string_view line)
{
    return !line.empty() && line.front() != '#';
}

// Each line of `text` with its line end, and its 1-based number.
template <class Take>
void eachLine(std::string_view text, Take take)
{
    int number = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::size_t length = newline == std::string_view::npos ? text.size() : newline + 1;
        take(text.substr(0, length), ++number);
        text.remove_prefix(length);
    }
}

// A line without its line end ("\n" or "\r\n").
std::string_view unended(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// A line without its line end and the blanks around it.
std::string_view bare(std::string_view line) { return trimmed(unended(line)); }

// Each line of `text` (trimmed) to `keep`; the kept ones come back as
// they stand, each ended with '\n', the file's byte-order mark left out.
template <class Keep>
std::string keptLines(std::string_view text, Keep keep)
{
    if (text.starts_with(fiscal::text::kUtf8Bom))
        text.remove_prefix(fiscal::text::kUtf8Bom.size());
    std::string kept;
    eachLine(text, [&](std::string_view line, int) {
        if (keep(bare(line))) {
            kept += unended(line);
            kept += '\n';
        }
    });
    return kept;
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
    return isConditionLine(text) &&
           formatConditions(parseConditions(std::string(text))) == std::string(text) + "\n";
}

// The control file edited by `edit`, its error as the window tells it.
std::string edited(const std::string &controlPath,
                   const std::function<std::string(std::string_view)> &edit)
{
    return editControlFile(controlPath, edit).why;
}

// A control file is a few lines: one larger than this is not one to edit.
constexpr std::size_t kControlFileLimit = 64 << 20;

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
    std::vector<std::string> added;
    for (const std::string &each : lines) {
        const std::string_view line = trimmed(each);
        if (!isConditionLine(line) ||
            std::find(present.begin(), present.end(), line) != present.end())
            continue;
        added.emplace_back(line);
        present.push_back(line);
    }
    return withLinesAdded(edited, added);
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

ControlFileEdit editControlFile(const std::string &controlPath,
                                const std::function<std::string(std::string_view)> &edit)
{
    std::string text;
    if (!controlPath.empty()) {
        const SharedRead got = readShared(controlPath, 0, kControlFileLimit);
        if (got.outcome == SharedRead::Outcome::Failed)
            return {ControlFileEdit::Outcome::NotRead, got.error};
        // Written back cut short, the rest would be lost.
        if (got.size > got.bytes.size())
            return {ControlFileEdit::Outcome::NotRead, "o arquivo de controle é grande demais"};
        text = got.bytes;
    }
    const std::string changed = edit(text);
    if (!controlPath.empty() && changed == text)
        return {ControlFileEdit::Outcome::Unchanged, {}};
    // An empty path is refused there, in words.
    if (std::string why = writeControlText(controlPath, changed); !why.empty())
        return {ControlFileEdit::Outcome::NotWritten, std::move(why)};
    return {ControlFileEdit::Outcome::Written, {}};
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
    const auto wordOf = [](std::string_view line) { return conditionWord(line); };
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

}  // namespace impressora
