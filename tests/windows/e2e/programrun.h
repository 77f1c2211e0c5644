// Runs a real Windows program on its stand-in driver, driven from outside
// by the robot through a script, with the virtual printer's tape and
// journal in a fresh folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "design.h"
#include "designedwindow.h"
#include "script.h"

namespace fiscal::test {

struct Outcome {
    std::string failure;                // what the robot found wrong; empty: nothing
    std::vector<std::string> log;       // what the user saw, one event a line
    bool journalWritten = false;
    // One driver call a line, without the stand-in's "tape a-b" note, as
    // another journal of the same calls (the tap's) has them.
    std::vector<std::string> journal;
    // Those notes: the tape bytes [first, last) each printing call printed.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> printed;
    std::string tape;                   // the printed paper
};

class ProgramRun {
public:
    ProgramRun(std::wstring program, std::wstring caption, robot::Names names);
    ~ProgramRun();

    ProgramRun &env(const std::wstring &name, const std::wstring &value);
    const std::wstring &folder() const { return m_folder; }

    // `afterStep`, when given, is called with each line's index once that
    // line's work has ended, the program still running (but after `quit`).
    Outcome run(std::span<const char *const> script,
                const std::function<void(std::size_t)> &afterStep = {});
    Outcome run(std::initializer_list<const char *> script)
    {
        return run(std::span<const char *const>(script.begin(), script.size()));
    }

private:
    std::wstring m_program;
    std::wstring m_caption;
    robot::Names m_names;
    std::wstring m_folder;
    std::map<std::wstring, std::wstring> m_env;
};

// The design names of a window's controls as the robot finds them: a
// control's ID is its place in the design table.
template <class Handlers>
robot::Names designNames(const design::Design<Handlers> &design)
{
    return {
        [&design](std::string_view name) {
            for (std::size_t row = 0; row < design.controls.size(); ++row) {
                if (name == design.controls[row].name)
                    return fiscal::win32::kFirstControlId + static_cast<int>(row);
            }
            return 0;
        },
        [&design](int id) {
            const std::size_t row = static_cast<std::size_t>(id - fiscal::win32::kFirstControlId);
            return id >= fiscal::win32::kFirstControlId && row < design.controls.size()
                       ? std::string(design.controls[row].name)
                       : "(ID " + std::to_string(id) + ")";
        },
    };
}

// The journal's tape notes cover the tape as printed, one call after another.
void expectPrintedCoversTape(const Outcome &outcome);

// The lines of `list` that match `pattern` (a regular expression).
std::vector<std::string> matching(const std::vector<std::string> &list, const std::string &pattern);

template <std::size_t N>
std::vector<std::string> lines(const char *const (&list)[N])
{
    return {std::begin(list), std::end(list)};
}

}  // namespace fiscal::test
