/*
 * Turns environment variables into a Settings value, one variable at a time, so that a bad value
 * costs only its own setting or entry and a warning. settingsFromEnvironment fills in the values
 * and lists the file settings that were not given; placeUnnamedFiles must run after it, since it
 * works from that list to put those files in the user's folder. Scripts and faults are split by
 * the same small helper and check their function names the same way. namesFunction is the matching
 * rule for calls made later, when an exported name is compared with a configured one.
 */
#include "settings.h"

#include <charconv>

#include "files.h"
#include "paths.h"
#include "process.h"
#include "trimmed.h"

namespace vprinter {
namespace {

using fiscal::text::trimmed;

// Plain ASCII ranges keep the answer independent of the host's locale. A leading digit is
// accepted; an empty text is not.
bool isName(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Calls f at least once: an empty text gives one empty part, and "a,,b" gives "a", "" and "b".
// Callers decide what an empty part means. The parts are views into text and last no longer than
// it does.
template <class F>
void forEachPart(std::string_view text, char separator, F &&f)
{
    while (true) {
        const auto at = text.find(separator);
        f(text.substr(0, at));
        if (at == std::string_view::npos)
            return;
        text.remove_prefix(at + 1);
    }
}

bool isLibraryPrefix(std::string_view text)
{
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return !text.empty();
}

// Each file setting: its variable, its file in the user's folder for the
// program, and what is missing without it.
struct FileRow {
    FileSetting file;
    const char *variable;
    const char *fileName;
    const char *without;
};

constexpr FileRow kFileRows[] = {
    {FileSetting::Tape, "VIRTUAL_PRINTER_TAPE", "tape.txt", "no tape"},
    {FileSetting::Journal, "VIRTUAL_PRINTER_JOURNAL", "journal.txt", "no journal"},
    {FileSetting::State, "VIRTUAL_PRINTER_STATE", "state.txt", "no fiscal memory between runs"},
    {FileSetting::Control, "VIRTUAL_PRINTER_CONTROL", "control", "no conditions"},
};

// Each FileSetting has a row in the table, so the last return only gives the function a value on
// every path. A new enumerator needs its own row, or it would get the tape's.
const FileRow &rowOf(FileSetting file)
{
    for (const FileRow &row : kFileRows)
        if (row.file == file)
            return row;
    return kFileRows[0];
}

}  // namespace

bool FaultSetting::names(std::string_view exported) const
{
    return namesFunction(function, exported);
}

bool namesFunction(std::string_view function, std::string_view exported)
{
    // For "DLLQ7_ExecutaComando" and "ExecutaComando" the lengths are 20 and 14: 20 exceeds 15,
    // the character at index 5 is the underscore, and "DLLQ7" is left as the prefix. The length
    // test comes first because it keeps that index from wrapping below zero; it also demands a
    // prefix of at least one character.
    if (exported == function)
        return true;
    // "DLLQ7_" + function; not "Relatorio_" + "XZ": a prefix is capitals.
    return exported.size() > function.size() + 1 && exported.ends_with(function) &&
           exported[exported.size() - function.size() - 1] == '_' &&
           isLibraryPrefix(exported.substr(0, exported.size() - function.size() - 1));
}

void warn(const char *setting, const std::string &problem)
{
    fiscal::os::warn(std::string("virtual printer: ") + setting + ": " + problem);
}

std::optional<Script> parseScript(std::string_view text)
{
    Script script;
    bool good = true;
    forEachPart(text, ';', [&](std::string_view entry) {
        entry = trimmed(entry);
        // Empty entries are skipped, so a trailing semicolon is fine. After the first mistake the
        // remaining entries are passed over, as the whole script is refused anyway.
        if (entry.empty() || !good)
            return;
        const auto equals = entry.find('=');
        const std::string_view name = trimmed(entry.substr(0, equals));
        if (equals == std::string_view::npos || !isName(name)) {
            good = false;
            return;
        }
        // A name given twice adds to its queue: "A=1,2;A=3" leaves 1, 2, 3 for A.
        auto &codes = script.try_emplace(std::string(name)).first->second;
        forEachPart(entry.substr(equals + 1), ',', [&](std::string_view item) {
            item = trimmed(item);
            std::int32_t code = 0;
            const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), code);
            // The number must fill the whole item and fit 32 bits: "-5" is read, while "12x", "+5"
            // and an empty item, as in "A=" or "A=1,", make the script malformed.
            if (item.empty() || error != std::errc{} || end != item.data() + item.size())
                good = false;
            else
                codes.push_back(code);
        });
    });
    if (!good)
        return std::nullopt;
    return script;
}

std::string &Settings::path(FileSetting file)
{
    switch (file) {
    case FileSetting::Tape:
        return tapePath;
    case FileSetting::Journal:
        return journalPath;
    case FileSetting::State:
        return statePath;
    case FileSetting::Control:
        // Control leaves the switch so that the function ends in a return whatever the value.
        break;
    }
    return controlPath;
}

Settings settingsFromEnvironment()
{
    Settings settings;
    // Given, even as an empty value (no such file), a file setting wins.
    for (const FileRow &row : kFileRows) {
        // An empty value is stored as an empty path and kept out of `unnamed`, so
        // placeUnnamedFiles does not turn that file back on.
        if (auto value = fiscal::os::variable(row.variable))
            settings.path(row.file) = std::move(*value);
        else
            settings.unnamed.push_back(row.file);
    }
    // Anything but "1" leaves the times off, without a warning.
    if (const auto times = fiscal::os::variable("VIRTUAL_PRINTER_JOURNAL_TIMES"))
        settings.journalTimes = *times == "1";
    if (const auto offline = fiscal::os::variable("VIRTUAL_PRINTER_OFFLINE")) {
        const std::string_view value = *offline;
        if (value == "1")
            settings.offline = true;
        else if (value != "0" && !value.empty())
            warn("VIRTUAL_PRINTER_OFFLINE",
                 "expected \"0\" or \"1\", got \"" + std::string(value) + "\"; staying online");
    }
    if (const auto faults = fiscal::os::variable("VIRTUAL_PRINTER_FAULT")) {
        forEachPart(*faults, ',', [&](std::string_view entry) {
            entry = trimmed(entry);
            if (entry.empty())
                return;
            const auto colon = entry.find(':');
            // Without a colon, find gives npos and substr takes the whole entry as the name. Only
            // the first colon splits, so any later one stays in the kind and is judged with it.
            const std::string_view name = trimmed(entry.substr(0, colon));
            const std::string_view kindName =
                colon == std::string_view::npos ? "read" : trimmed(entry.substr(colon + 1));
            const auto kind = faultKindNamed(kindName);
            // A bad entry is dropped alone and the others still count, unlike the script below,
            // where one mistake discards everything.
            if (!isName(name))
                warn("VIRTUAL_PRINTER_FAULT",
                     "\"" + std::string(name) + "\" is not a function name; ignored");
            else if (!kind)
                warn("VIRTUAL_PRINTER_FAULT",
                     "\"" + std::string(kindName) +
                         "\" is not a fault kind (read, write, stack, divide, illegal); \"" +
                         std::string(entry) + "\" ignored");
            else
                settings.faults.push_back({std::string(name), *kind});
        });
    }
    if (const auto script = fiscal::os::variable("VIRTUAL_PRINTER_SCRIPT")) {
        if (auto parsed = parseScript(*script))
            settings.script = std::move(*parsed);
        else
            warn("VIRTUAL_PRINTER_SCRIPT",
                 "malformed (expected Name=code,code;Name=code), got \"" + *script +
                     "\"; no calls are scripted");
    }
    if (const auto clock = fiscal::os::variable("VIRTUAL_PRINTER_CLOCK");
        clock && !clock->empty()) {
        // A malformed time gives an empty optional, which is the same as no setting, so the
        // warning's promise of the system's clock needs no further step.
        settings.clockStart = parseDateTime(*clock);
        if (!settings.clockStart)
            warn("VIRTUAL_PRINTER_CLOCK", "expected YYYY-MM-DDTHH:MM:SS, got \"" +
                                              *clock + "\"; using the system's clock");
    }
    if (const auto limit = fiscal::os::variable("VIRTUAL_PRINTER_REDUCTIONS");
        limit && !limit->empty()) {
        int value = 0;
        const char *end = limit->data() + limit->size();
        const auto [at, error] = std::from_chars(limit->data(), end, value);
        // Requiring the parse to stop at the end refuses "12x", which from_chars alone would read
        // as 12. A refused value leaves the default limit in place.
        if (error == std::errc{} && at == end && value >= 1 && value <= kMaxReductionLimit)
            settings.reductionLimit = value;
        else
            warn("VIRTUAL_PRINTER_REDUCTIONS",
                 "expected a number from 1 to " + std::to_string(kMaxReductionLimit) + ", got \"" +
                     *limit + "\"; a new printer holds " +
                     std::to_string(kDefaultReductionLimit) + " Z reductions");
    }
    return settings;
}

void placeUnnamedFiles(Settings &settings)
{
    if (settings.unnamed.empty())
        return;
    std::string problem;
    const std::string folder = fiscal::os::programFolder(problem);
    // Tried only with a folder in hand, so the reason programFolder gave for having none is not
    // overwritten before the warning below.
    if (!folder.empty())
        problem = fiscal::os::makeFolders(folder);
    if (folder.empty() || !problem.empty()) {
        std::string without;
        // Builds one list for a single warning: with the tape and state files unnamed it reads "no
        // tape, no fiscal memory between runs". The paths stay empty, which keeps those files off.
        for (FileSetting file : settings.unnamed)
            without += std::string(without.empty() ? "" : ", ") + rowOf(file).without;
        warn("user folder", problem + "; " + without);
        return;
    }
    for (FileSetting file : settings.unnamed)
        settings.path(file) = fiscal::os::joined(folder, rowOf(file).fileName);
}

}  // namespace vprinter
