/*
 * Runs a program under a robot script and gathers the robot's log, the driver's journal and the
 * printed tape into one Outcome. The constructor makes a private folder and points the tape, the
 * journal and LOCALAPPDATA into it; env() can then change settings, and run() starts the program
 * with them and reads the files back. The folder goes with the ProgramRun, while the Outcome holds
 * its own copies.
 */
#include "programrun.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "untimedjournal.h"

namespace fiscal::test {
namespace {

std::wstring freshFolder()
{
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    wchar_t name[MAX_PATH + 1] = {};
    GetTempFileNameW(temp, L"e2e", 0, name);  // creates a file of a unique name
    // The file only reserved the name; it must go before a directory can take it.
    DeleteFileW(name);
    CreateDirectoryW(name, nullptr);
    return name;
}

// A missing file reads as empty text; `exists` tells it apart from an empty one.
std::string readFile(const std::wstring &path, bool *exists = nullptr)
{
    // Binary keeps CR LF as two bytes, so the tape's size can be compared with the byte offsets in
    // the notes.
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    if (exists)
        *exists = file.is_open();
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Takes the stand-in's "tape a-b" note (always its first) out of `line`.
std::string withoutTapeNote(const std::string &line,
                            std::vector<std::pair<std::uint64_t, std::uint64_t>> &printed)
{
    // "F() = 0 [tape 0-48; x]" becomes "F() = 0 [x]" and records {0, 48}; with no "; x" the whole
    // bracket goes.
    static const std::regex note(R"(^(.*) \[tape (\d+)-(\d+)(?:; (.*))?\]$)");
    std::smatch m;
    if (!std::regex_match(line, m, note))
        return line;
    printed.emplace_back(std::stoull(m[2].str()), std::stoull(m[3].str()));
    return m[1].str() + (m[4].matched ? " [" + m[4].str() + "]" : std::string());
}

}  // namespace

ProgramRun::ProgramRun(std::wstring program, std::wstring caption, robot::Names names)
    : m_program(std::move(program)),
      m_caption(std::move(caption)),
      m_names(std::move(names)),
      m_folder(freshFolder())
{
    // An empty value removes a setting the caller's environment may hold.
    for (const wchar_t *name : {L"VIRTUAL_PRINTER_OFFLINE", L"VIRTUAL_PRINTER_FAULT",
                                L"VIRTUAL_PRINTER_SCRIPT"})
        m_env[name] = L"";
    m_env[L"VIRTUAL_PRINTER_TAPE"] = m_folder + L"\\tape.txt";
    m_env[L"VIRTUAL_PRINTER_JOURNAL"] = m_folder + L"\\journal.txt";
    // The files no setting names go into this run's own folder, so every run
    // starts a fresh printer.
    m_env[L"LOCALAPPDATA"] = m_folder + L"\\user";
}

ProgramRun::~ProgramRun()
{
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(m_folder), ignored);
}

ProgramRun &ProgramRun::env(const std::wstring &name, const std::wstring &value)
{
    // Replaces the constructor's value too, and takes effect at the next run().
    m_env[name] = value;
    return *this;
}

Outcome ProgramRun::run(std::span<const char *const> script,
                        const std::function<void(std::size_t)> &afterStep)
{
    Outcome outcome;
    const std::vector<std::string> steps(script.begin(), script.end());
    try {
        // Destroyed when this block ends, on a failure too, so before the files are read below.
        robot::Program program(m_program, m_env);
        program.waitForWindow(m_caption);
        outcome.log = robot::runScript(program, steps, m_names, afterStep);
    } catch (const robot::Failure &failure) {
        outcome.failure = failure.what();
    }
    for (const std::string &line :
         splitLines(readFile(m_folder + L"\\journal.txt", &outcome.journalWritten)))
        outcome.journal.push_back(withoutTapeNote(vprinter::test::untimed(line), outcome.printed));
    outcome.tape = readFile(m_folder + L"\\tape.txt");
    return outcome;
}

void expectPrintedCoversTape(const Outcome &outcome)
{
    // Notes 0-48 and 48-60 pass on a 60-byte tape; a gap, an overlap or an empty range fails.
    // Without notes the tape must be empty.
    std::uint64_t end = 0;
    for (const auto &[first, last] : outcome.printed) {
        EXPECT_EQ(first, end) << "each call's lines follow the last call's";
        EXPECT_GT(last, first);
        end = last;
    }
    EXPECT_EQ(end, outcome.tape.size()) << "the notes cover the tape up to its end";
}

std::vector<std::string> matching(const std::vector<std::string> &list, const std::string &pattern)
{
    const std::regex expression(pattern);
    std::vector<std::string> out;
    for (const std::string &line : list) {
        // Finds the pattern anywhere in the line, so a whole-line match needs ^ and $.
        if (std::regex_search(line, expression))
            out.push_back(line);
    }
    return out;
}

}  // namespace fiscal::test
