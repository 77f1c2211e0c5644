// Gives a driver under test its own tape and journal files and a clean
// environment, with the user's own folder for the program inside the test's
// folder, and reads back what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "portableenv.h"

namespace vprinter::test {

inline const char *const kSettings[] = {
    "VIRTUAL_PRINTER_TAPE",   "VIRTUAL_PRINTER_JOURNAL", "VIRTUAL_PRINTER_OFFLINE",
    "VIRTUAL_PRINTER_FAULT",  "VIRTUAL_PRINTER_SCRIPT",  "VIRTUAL_PRINTER_STATE",
    "VIRTUAL_PRINTER_CLOCK",  "VIRTUAL_PRINTER_CONTROL", "VIRTUAL_PRINTER_JOURNAL_TIMES",
    "VIRTUAL_PRINTER_REDUCTIONS"};

// A new folder of the running case's own under the temporary folder: named
// by `prefix`, the case and a random part, as another run of the same tests
// (another build on the machine) may be at the same case meanwhile.
inline std::filesystem::path caseFolder(const std::string &prefix)
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char &c : name)
        if (c == '/')
            c = '_';
    std::random_device random;
    for (;;) {
        const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                             (prefix + name + "-" + std::to_string(random()));
        if (std::filesystem::create_directories(folder))  // else it was there already
            return folder;
    }
}

class DriverFiles {
public:
    DriverFiles()
    {
        m_dir = caseFolder("vprinter-");
        m_userFolder.emplace(kUserFolderVariable, userFolderBase().c_str());
        for (const char *setting : kSettings)
            vprinter::test::clearEnvironment(setting);
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_TAPE", tapePath().c_str());
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_JOURNAL", journalPath().c_str());
    }
    ~DriverFiles()
    {
        for (const char *setting : kSettings)
            vprinter::test::clearEnvironment(setting);
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // What the user's own folder for the programs stands for in this test.
    std::string userFolderBase() const { return (m_dir / "user").string(); }
    std::string tapePath() const { return (m_dir / "tape.txt").string(); }
    std::string statePath() const { return (m_dir / "state.txt").string(); }
    std::string controlPath() const { return (m_dir / "control").string(); }
    std::string journalPath() const { return (m_dir / "journal.txt").string(); }
    std::vector<std::string> tape() const { return lines(tapePath()); }
    std::size_t tapeBytes() const { return text(tapePath()).size(); }
    std::vector<std::string> journal() const { return lines(journalPath()); }

    // The whole text of a file, "" when it is missing.
    static std::string text(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::string &path, const std::string &content)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }

    static std::vector<std::string> lines(const std::string &path)
    {
        std::vector<std::string> result;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }

private:
    std::filesystem::path m_dir;
    std::optional<ScopedEnvironment> m_userFolder;
};

// The note a call's journal line carries when it printed the tape's bytes
// [first, last).
inline std::string tapeNote(std::size_t first, std::size_t last)
{
    return "tape " + std::to_string(first) + "-" + std::to_string(last);
}

// True when `expected` appears in `lines` in this order (other lines may
// come between).
inline ::testing::AssertionResult inOrder(const std::vector<std::string> &lines,
                                          const std::vector<std::string> &expected)
{
    std::size_t at = 0;
    for (const std::string &want : expected) {
        while (at < lines.size() && lines[at] != want)
            ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "missing, or out of order: \"" << want << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vprinter::test
