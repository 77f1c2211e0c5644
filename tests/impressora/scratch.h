// A folder of the running test's own, emptied before and removed after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace viewer::test {

class Scratch {
public:
    Scratch()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char &c : name)
            if (c == '/')
                c = '_';
        m_dir = std::filesystem::path(::testing::TempDir()) / ("impressora-" + name);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    std::string folder() const { return m_dir.string(); }
    std::string path(const std::string &name) const { return (m_dir / name).string(); }

    static void write(const std::string &path, const std::string &content)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }
    static void append(const std::string &path, const std::string &content)
    {
        std::ofstream(path, std::ios::binary | std::ios::app) << content;
    }
    static std::string text(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path m_dir;
};

}  // namespace viewer::test
