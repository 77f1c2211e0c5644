/*
 * Hands out the address each call is forwarded to and journals the call before and after. The
 * first begin() runs load() once: it reads the settings, opens the journal, then fills m_targets
 * with one address per face function. begin() writes the start line and returns the address with
 * the start time; end() takes that pair back and writes the line with result and duration. The
 * journal must be open before the target is sought, because tell() records there why a target is
 * unusable.
 */
#include "tap.h"

#include <cstdio>
#include <utility>

#include "journal.h"
#include "library.h"
#include "paths.h"
#include "process.h"
#include "tapsettings.h"

namespace tap {

std::string shown(std::int32_t number) { return std::to_string(number); }

std::string shown(const char *text) { return vprinter::quoted(text); }

std::string shownBefore(char *destination) { return destination ? "(buffer)" : "null"; }

std::string shownAfter(char *destination, std::size_t size)
{
    if (destination == nullptr)
        return "null";
    std::size_t length = 0;
    // The bound is tested first, so a destination of 4 bytes holding "ABCD" without a terminator
    // stops at length 4 and byte 5 is not read.
    while (length < size && destination[length] != '\0')
        ++length;
    return vprinter::quoted(std::string(destination, length).c_str());
}

namespace {

namespace os = fiscal::os;

// The tap library's own file, as the loader knows it.
std::string ownPath() { return os::modulePath(reinterpret_cast<const void *>(&ownPath)); }

Settings readSettings(const std::string &path)
{
    std::string content, error;
    // An unreadable or absent file gives empty settings, so load() can still work from the
    // environment variables alone.
    if (os::readFile(path, content, error) != os::ReadOutcome::Read)
        return {};
    return parseSettings(std::move(content), os::folderOf(path), &os::ansiToUtf8);
}

std::string stem(const std::string &fileName)
{
    const auto dot = fileName.rfind('.');
    // Only the last extension goes: "a.b.dll" gives "a.b". A name whose only dot comes first stays
    // whole, as cutting it would leave nothing.
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

}  // namespace

void Tap::load()
{
    const std::string self = ownPath();
    const std::string name = stem(os::fileNameOf(self));
    const std::string settingsPath = os::joined(os::folderOf(self), name + ".tap");
    const Settings setting = readSettings(settingsPath);

    // The environment wins over the settings file, and a variable set to nothing counts as unset.
    std::string journal = os::variable("DRIVER_TAP_JOURNAL").value_or("");
    if (journal.empty())
        journal = setting.journal;
    openJournal(journal, name + ".journal.txt");

    // Sized before the early returns below: begin() indexes it by function even when no target was
    // loaded, and then finds null.
    m_targets.assign(m_face.functions.size(), nullptr);
    std::string target = os::variable("DRIVER_TAP_TARGET").value_or("");
    if (target.empty())
        target = setting.target;
    if (target.empty()) {
        tell("no target: set DRIVER_TAP_TARGET or \"target =\" in \"" + settingsPath + "\"");
        return;
    }
    if (os::sameFile(target, self)) {
        tell("target \"" + target + "\" is the tap itself");
        return;
    }
    std::string error;
    void *library = os::loadLibrary(target, error);
    if (library == nullptr) {
        tell("target \"" + target + "\" cannot be loaded: " + error);
        return;
    }
    // A bare name the loader looks up can find the tap itself.
    if (os::isModuleOf(library, reinterpret_cast<const void *>(&ownPath))) {
        tell("target \"" + target + "\" is the tap itself");
        return;
    }
    for (std::size_t i = 0; i < m_face.functions.size(); ++i) {
        const char *function = m_face.functions[i].name;
        // A missing function leaves only its own slot null; the others are still forwarded.
        m_targets[i] = os::findFunction(library, function);
        if (m_targets[i] == nullptr)
            tell("target \"" + target + "\" lacks " + function);
    }
}

void Tap::openJournal(const std::string &setting, const std::string &fileName)
{
    // A journal path that was set is the only one tried, and its failure is reported.
    if (!setting.empty()) {
        if (const std::string error = m_journal.open(setting); !error.empty())
            warn("tap: cannot write the journal \"" + setting + "\" (" + error + ")");
        return;
    }
    // Beside the tap, or where a user may always write.
    if (!m_journal.open(os::joined(os::folderOf(ownPath()), fileName)).empty())
        m_journal.open(os::joined(os::tempFolder(), fileName));
}

void Tap::tell(const std::string &why)
{
    const std::string text = "tap: " + why + "; its calls answer " + std::to_string(m_face.offline);
    m_journal.appendLine(os::timeOfDay() + " " + std::to_string(os::processId()) + " " + text);
    warn(os::fileNameOf(ownPath()) + " " + text);
}

void Tap::warn(const std::string &line) { os::warnFromLibrary(line); }

std::string Tap::line(std::size_t function, const std::vector<std::string> &args) const
{
    std::string text = os::timeOfDay();
    text += ' ';
    text += std::to_string(os::processId());
    text += ' ';
    text += m_face.functions[function].name;
    text += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i)
            text += ", ";
        text += args[i];
    }
    text += ')';
    return text;
}

Started Tap::begin(std::size_t function, std::vector<std::string> args)
{
    std::call_once(m_loaded, [this] { load(); });
    m_journal.appendLine(line(function, args) + " ...");
    // The clock is read after the journal write, so the write does not count towards the target's
    // time.
    return {m_targets[function], os::steadyNanoseconds()};
}

void Tap::end(std::size_t function, Started started, std::int32_t result,
              std::vector<std::string> args)
{
    // Read first, again to keep the journal's own work out of the duration.
    const std::int64_t took = os::steadyNanoseconds() - started.at;
    char duration[48];
    // Whole milliseconds, then the microseconds left over: 1532104000 ns gives 1532 and 104, shown
    // as "1532.104 ms".
    std::snprintf(duration, sizeof duration, " [%lld.%03lld ms]",
                  static_cast<long long>(took / 1000000),
                  static_cast<long long>(took / 1000 % 1000));
    m_journal.appendLine(line(function, args) + " = " + std::to_string(result) + duration);
}

}  // namespace tap
