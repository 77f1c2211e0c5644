// A fresh folder for each check, named outside the ANSI code pages (only
// the wide API reaches it), removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace impressora::testing {

// Gives a test an empty folder: the path is fixed when the fixture is constructed, SetUp clears
// what an earlier run left and creates it, and TearDown deletes it. The helpers turn a plain name
// into a path inside it.
class InFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // With an error code a failed removal doesn't throw; the next SetUp on this path clears
        // the rest.
        std::filesystem::remove_all(m_folder, ignored);
    }

    static std::string utf8(const std::filesystem::path &path)
    {
        // From C++20 on this holds char8_t, hence the copy below.
        const auto text = path.u8string();
        return std::string(text.begin(), text.end());
    }
    std::string file(const char *name) const { return utf8(m_folder / name); }
    std::wstring wideFile(const char *name) const { return (m_folder / name).wstring(); }
    void write(const char *name, const std::string &content) const
    {
        std::ofstream(m_folder / name, std::ios::binary) << content;
    }

    const std::filesystem::path m_folder =
        std::filesystem::path(::testing::TempDir()) /
        (std::filesystem::path(u8"impressora-Ωmega-") +=
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

}  // namespace impressora::testing
