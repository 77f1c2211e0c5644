// A folder of the running test's own, emptied before and removed after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "driverenv.h"

namespace impressora::test {

// Hands a test a folder from caseFolder, kept in m_dir for the object's life and deleted with all
// it holds when the object goes, so declare a Scratch before the objects that read files in it.
// The static helpers work on full paths and touch no state of the object.
class Scratch {
public:
    Scratch()
    {
        m_dir = vprinter::test::caseFolder("impressora-");
    }
    ~Scratch()
    {
        // The overload with an error_code reports a failure instead of throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    // Two copies would share one folder, and the first destroyed would delete it under the other.
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    std::string folder() const { return m_dir.string(); }
    std::string path(const std::string &name) const { return (m_dir / name).string(); }

    static void write(const std::string &path, const std::string &content)
    {
        // Binary keeps '\n' one byte on platforms that translate line ends, so offsets match the
        // string; the temporary stream is closed when the statement ends.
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

}  // namespace impressora::test
