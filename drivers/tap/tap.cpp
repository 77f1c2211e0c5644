#include "tap.h"

#include <cstdio>
#include <utility>

#include "journal.h"

namespace tap {

std::string shown(std::int32_t number) { return std::to_string(number); }

std::string shown(const char *text) { return vprinter::quoted(text); }

std::string shownBefore(char *destination) { return destination ? "(buffer)" : "null"; }

std::string shownAfter(char *destination, std::size_t size)
{
    if (destination == nullptr)
        return "null";
    std::size_t length = 0;
    while (length < size && destination[length] != '\0')
        ++length;
    return vprinter::quoted(std::string(destination, length).c_str());
}

namespace {

struct Setting {
    std::string target;
    std::string journal;
};

std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "target = <path>" and "journal = <path>" lines; a relative path is taken
// from the settings file's folder.
Setting readSettings(const std::string &path)
{
    Setting setting;
    std::string content;
    if (!os::readWholeFile(path, content))
        return setting;
    std::size_t at = 0;
    while (at < content.size()) {
        auto end = content.find('\n', at);
        if (end == std::string::npos)
            end = content.size();
        const std::string row = content.substr(at, end - at);
        at = end + 1;
        const auto equals = row.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = trimmed(row.substr(0, equals));
        std::string value = trimmed(row.substr(equals + 1));
        if (!value.empty() && !os::isAbsolute(value))
            value = os::joined(os::folderOf(path), value);
        if (key == "target")
            setting.target = value;
        else if (key == "journal")
            setting.journal = value;
    }
    return setting;
}

std::string stem(const std::string &fileName)
{
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

}  // namespace

void Tap::load()
{
    const std::string self = os::ownPath();
    const std::string name = stem(os::fileNameOf(self));
    const std::string settingsPath = os::joined(os::folderOf(self), name + ".tap");
    const Setting setting = readSettings(settingsPath);

    std::string journal = os::variable("DRIVER_TAP_JOURNAL");
    if (journal.empty())
        journal = setting.journal;
    openJournal(journal, name + ".journal.txt");

    m_targets.assign(m_face.count, nullptr);
    std::string target = os::variable("DRIVER_TAP_TARGET");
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
    if (os::isOwnLibrary(library)) {
        tell("target \"" + target + "\" is the tap itself");
        return;
    }
    for (std::size_t i = 0; i < m_face.count; ++i) {
        m_targets[i] = os::function(library, m_face.functions[i]);
        if (m_targets[i] == nullptr)
            tell("target \"" + target + "\" lacks " + m_face.functions[i]);
    }
}

void Tap::openJournal(const std::string &setting, const std::string &fileName)
{
    std::string error;
    if (!setting.empty()) {
        m_journal = os::openForAppend(setting, error);
        if (m_journal == os::kNoFile)
            os::warn("tap: cannot write the journal \"" + setting + "\" (" + error + ")");
        return;
    }
    // Beside the tap, or where a user may always write.
    m_journal = os::openForAppend(os::joined(os::folderOf(os::ownPath()), fileName), error);
    if (m_journal == os::kNoFile)
        m_journal = os::openForAppend(os::joined(os::tempFolder(), fileName), error);
}

void Tap::tell(const std::string &why)
{
    const std::string text = "tap: " + why + "; its calls answer " + std::to_string(m_face.offline);
    os::append(m_journal,
               os::timeOfDay() + " " + std::to_string(os::processId()) + " " + text + "\n");
    os::warn(os::fileNameOf(os::ownPath()) + " " + text);
}

std::string Tap::line(std::size_t function, const std::vector<std::string> &args) const
{
    std::string text = os::timeOfDay();
    text += ' ';
    text += std::to_string(os::processId());
    text += ' ';
    text += m_face.functions[function];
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
    os::append(m_journal, line(function, args) + " ...\n");
    return {m_targets[function], os::steadyNanoseconds()};
}

void Tap::end(std::size_t function, Started started, std::int32_t result,
              std::vector<std::string> args)
{
    const std::int64_t took = os::steadyNanoseconds() - started.at;
    char duration[48];
    std::snprintf(duration, sizeof duration, " [%lld.%03lld ms]",
                  static_cast<long long>(took / 1000000),
                  static_cast<long long>(took / 1000 % 1000));
    os::append(m_journal,
               line(function, args) + " = " + std::to_string(result) + duration + "\n");
}

}  // namespace tap
