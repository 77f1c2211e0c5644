// The tap beside a copy of a Windows program, in front of a copy of the
// stand-in: the folders, the settings file, and the tap's journal read back.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "programrun.h"

namespace fiscal::test {

namespace fs = std::filesystem;

struct Face {
    const wchar_t *program;  // file name in the build's folder
    const wchar_t *driver;   // the driver's file name, the tap's too
    const wchar_t *caption;
    robot::Names names;
};

inline fs::path freshFolder(const wchar_t *name)
{
    const fs::path folder = fs::temp_directory_path() /
                            (std::wstring(name) + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A path as the tap's settings file holds it: UTF-8.
inline std::string utf8(const fs::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The program copied beside the tap, whose settings file names `target`.
class TappedProgram {
public:
    TappedProgram(const Face &face, const fs::path &target)
        : TappedProgram(face, L"tapped", "target = " + utf8(target) + "\r\njournal = tap.txt\r\n")
    {
    }
    // In a folder named after `name`, with the settings file's every byte.
    TappedProgram(const Face &face, const wchar_t *name, const std::string &settings)
        : m_folder(freshFolder(name))
    {
        fs::copy_file(fs::path(BIN_DIR) / face.program, m_folder / face.program);
        fs::copy_file(fs::path(TAP_DIR) / face.driver, m_folder / face.driver);
        std::ofstream(m_folder / fs::path(face.driver).replace_extension(L".tap"),
                      std::ios::binary)
            << settings;
    }
    ~TappedProgram() { fs::remove_all(m_folder); }
    fs::path program(const Face &face) const { return m_folder / face.program; }
    fs::path journal() const { return m_folder / "tap.txt"; }

private:
    fs::path m_folder;
};

// The stand-in copied into a folder of its own under `name`.
inline fs::path vendorCopy(const Face &face, const wchar_t *name,
                           const wchar_t *folderName = L"vendor")
{
    const fs::path folder = freshFolder(folderName);
    fs::copy_file(fs::path(BIN_DIR) / face.driver, folder / name);
    return folder / name;
}

struct TapJournal {
    std::vector<std::string> starts, returns, told, other;
};

inline TapJournal readTapJournal(const fs::path &path)
{
    static const std::string stamp = R"(^\d\d:\d\d:\d\d\.\d{3} \d+ )";
    static const std::regex start(stamp + R"((\w+\(.*\)) \.\.\.$)");
    static const std::regex done(stamp + R"((\w+\(.*\) = -?\d+) \[\d+\.\d{3} ms\]$)");
    static const std::regex told(stamp + "tap: (.*)$");
    TapJournal journal;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, start))
            journal.starts.push_back(m[1]);
        else if (std::regex_match(line, m, done))
            journal.returns.push_back(m[1]);
        else if (std::regex_match(line, m, told))
            journal.told.push_back(m[1]);
        else
            journal.other.push_back(line);
    }
    return journal;
}

// The script run on the program as built and on a copy beside the tap in
// front of a copy of the stand-in under the driver's own name: the tap's
// returned calls are the stand-in's journal, and the user sees the same.
inline void expectTapJournalsTheStandIn(const Face &face, std::span<const char *const> script)
{
    const Outcome direct = ProgramRun(fs::path(BIN_DIR) / face.program, face.caption, face.names)
                               .run(script);
    ASSERT_EQ(direct.failure, "");

    const fs::path target = vendorCopy(face, face.driver);
    const TappedProgram tapped(face, target);
    const Outcome outcome = ProgramRun(tapped.program(face), face.caption, face.names).run(script);
    ASSERT_EQ(outcome.failure, "");
    const TapJournal journal = readTapJournal(tapped.journal());
    ASSERT_FALSE(outcome.journal.empty());
    EXPECT_EQ(journal.returns, outcome.journal);
    EXPECT_EQ(journal.starts.size(), journal.returns.size());
    EXPECT_TRUE(journal.told.empty()) << testing::PrintToString(journal.told);
    EXPECT_TRUE(journal.other.empty()) << testing::PrintToString(journal.other);
    EXPECT_EQ(outcome.log, direct.log);
    fs::remove_all(target.parent_path());
}

}  // namespace fiscal::test
