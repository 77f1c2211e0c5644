// The operating-system layer the drivers and the tap share: path helpers,
// files (also in a folder named outside the ANSI code page, which on
// Windows only the wide API reaches), the environment, and the loader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files.h"
#include "library.h"
#include "paths.h"
#include "process.h"

namespace fiscal::os {
namespace {

namespace fs = std::filesystem;

// One path with the answers expected of isAbsolute, folderOf and fileNameOf. A path with no
// separator has the folder ".", not an empty string.
struct PathRow {
    const char *path;
    bool absolute;
    const char *folder;
    const char *fileName;
};

// gtest finds this by argument lookup, so it has to stay in PathRow's namespace. Without it a
// failing row would print as the raw bytes of the struct.
void PrintTo(const PathRow &row, std::ostream *out) { *out << '"' << row.path << '"'; }

#if defined(_WIN32)
// Either slash separates, and the folder keeps the slashes it was given. "C:DllQ7.dll" is relative
// to drive C's current folder, so it is not absolute, and with no separator in it the drive stays
// in the file name.
const PathRow kPathRows[] = {
    {"C:\\Vendor\\DllQ7.dll", true, "C:\\Vendor", "DllQ7.dll"},
    {"C:/Vendor/DllQ7.dll", true, "C:/Vendor", "DllQ7.dll"},
    {"\\\\server\\share\\DllQ7.dll", true, "\\\\server\\share", "DllQ7.dll"},
    {"Vendor\\DllQ7.dll", false, "Vendor", "DllQ7.dll"},
    {"DllQ7.dll", false, ".", "DllQ7.dll"},
    {"C:DllQ7.dll", false, ".", "C:DllQ7.dll"},
};
const char *const kJoined = "C:\\Vendor\\DllQ7.dll";
#else
// Here a backslash is an ordinary character, so the whole Windows path is one file name in ".". A
// file in the root keeps "/" as its folder.
const PathRow kPathRows[] = {
    {"/opt/vendor/libDllQ7.so", true, "/opt/vendor", "libDllQ7.so"},
    {"/libDllQ7.so", true, "/", "libDllQ7.so"},
    {"vendor/libDllQ7.so", false, "vendor", "libDllQ7.so"},
    {"libDllQ7.so", false, ".", "libDllQ7.so"},
    {"C:\\Vendor\\DllQ7.dll", false, ".", "C:\\Vendor\\DllQ7.dll"},
};
const char *const kJoined = "/opt/vendor/libDllQ7.so";
#endif

class Paths : public ::testing::TestWithParam<PathRow> {};

TEST_P(Paths, SplitAsTheSystemDoes)
{
    // All three are EXPECTs, so a bad row shows every wrong part at once.
    EXPECT_EQ(isAbsolute(GetParam().path), GetParam().absolute) << "absolute";
    EXPECT_EQ(folderOf(GetParam().path), GetParam().folder) << "folder";
    EXPECT_EQ(fileNameOf(GetParam().path), GetParam().fileName) << "file name";
}

INSTANTIATE_TEST_SUITE_P(Rows, Paths, ::testing::ValuesIn(kPathRows));

TEST(PathsJoined, PutsOneSeparatorBetween)
{
    const std::string folder = folderOf(kJoined);
    EXPECT_EQ(joined(folder, fileNameOf(kJoined)), kJoined);
    // The character right after the folder is the separator itself: "/opt/vendor" has 11
    // characters and kJoined[11] is '/'. Taking it from kJoined keeps the check the same on both
    // systems.
    EXPECT_EQ(joined(folder + kJoined[folder.size()], fileNameOf(kJoined)), kJoined)
        << "a folder ending in a separator gets no second one";
}

TEST(PathsAbsolute, TakesARelativePathFromTheCurrentFolder)
{
    const std::string here = absolute("x.txt");
    EXPECT_TRUE(isAbsolute(here)) << here;
    EXPECT_EQ(fileNameOf(here), "x.txt");
    EXPECT_EQ(absolute(kJoined), kJoined) << "an absolute path stays as it is";
}

TEST(PathsModule, NamesTheProgramThatHoldsAnAddress)
{
    // Any address inside this program would do; modulePath's own is at hand because it is linked
    // into the test binary.
    const std::string path = modulePath(reinterpret_cast<const void *>(&modulePath));
    // Only the first seven characters, the length of "os_test", are compared, so an extension such
    // as ".exe" does not matter.
    EXPECT_EQ(fileNameOf(path).substr(0, 7), "os_test") << path;
}

// Each check in a fresh folder of its own (ctest runs them side by side)
// whose name the ANSI code pages cannot hold.
class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what a run that never reached TearDown left behind; a folder that is not there is
        // no error.
        fs::remove_all(m_folder);
        // An empty string means success, here and in the other calls that return a reason. ASSERT,
        // because no test can go on without the folder.
        ASSERT_EQ(makeFolders(utf8(m_folder / "inner")), "") << "nested folders made";
        EXPECT_TRUE(fs::is_directory(m_folder / "inner"));
        EXPECT_EQ(makeFolders(utf8(m_folder)), "") << "an existing folder is fine";
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not fail a test that passed.
        fs::remove_all(m_folder, ignored);
    }

    static std::string utf8(const fs::path &path)
    {
        // u8string gives std::string in C++17 and std::u8string from C++20 on; copying by
        // iterators compiles with both.
        const auto text = path.u8string();
        return std::string(text.begin(), text.end());
    }
    std::string file(const char *name) const { return utf8(m_folder / name); }
    // Reads through the standard library, not the functions under test, and in binary so line ends
    // stay as written. A missing file also gives "", so check existence separately where that
    // matters.
    std::string contentOf(const char *name) const
    {
        std::ifstream in(m_folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The running test's name is already known when the fixture is built, so the initializer can
    // use it. += extends the last path element, where / would start a new one.
    const fs::path m_folder =
        fs::path(::testing::TempDir()) /
        (fs::path(u8"os-Ωmega-日本-") +=
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(Files, ReadsWholeOrTellsItIsMissing)
{
    using Read = ReadOutcome (*)(const std::string &, std::string &, std::string &);
    // 12305 bytes, not a multiple of 4096, so a reader taking blocks of that size must also handle
    // a short last one.
    const std::string large(3 * 4096 + 17, 'x');  // more than one read's worth
    for (const auto &[name, read] : {std::pair<const char *, Read>{"readFile", readFile},
                                     std::pair<const char *, Read>{"readRegularFile",
                                                                   readRegularFile}}) {
        SCOPED_TRACE(name);
        // Starts filled, so the check for "" shows that a failed read clears the caller's string.
        std::string content = "left over", error;
        EXPECT_EQ(read(file("none.txt"), content, error), ReadOutcome::Missing);
        EXPECT_EQ(content, "") << "nothing read";
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // the read. A lone E3 is not valid UTF-8 and must come through unchanged, as must the CR.
        std::ofstream(m_folder / "some.txt", std::ios::binary) << "a\r\nb\n\xE3";
        EXPECT_EQ(read(file("some.txt"), content, error), ReadOutcome::Read) << error;
        EXPECT_EQ(content, "a\r\nb\n\xE3") << "the bytes as they are";
        std::ofstream(m_folder / "large.txt", std::ios::binary) << large;
        EXPECT_EQ(read(file("large.txt"), content, error), ReadOutcome::Read) << error;
        EXPECT_EQ(content, large) << "every read's worth";
        std::ofstream(m_folder / "empty.txt", std::ios::binary);
        // content still holds the large file here, so "" proves it was replaced and not added to.
        EXPECT_EQ(read(file("empty.txt"), content, error), ReadOutcome::Read) << error;
        EXPECT_EQ(content, "");
    }
}

TEST_F(Files, AppendsWholeLinesFromTwoOpenings)
{
    std::ofstream(m_folder / "journal.txt", std::ios::binary) << "before\n";
    AppendFile first, second;
    EXPECT_FALSE(first.isOpen());
    ASSERT_EQ(first.open(file("journal.txt")), "");
    ASSERT_EQ(second.open(file("journal.txt")), "");
    EXPECT_TRUE(first.isOpen());
    // Both objects are open at once, so each write must go to the file's end as it is now. Writing
    // at the offset seen on opening, 7, would put "two" over "one".
    first.appendLine("one");
    second.appendLine("two");
    // append adds no line end of its own, appendLine does.
    first.append("three\n");
    // Read while both are still open: a line must not wait for the close to reach the file.
    EXPECT_EQ(contentOf("journal.txt"), "before\none\ntwo\nthree\n");
}

TEST_F(Files, AppendFileThatCannotOpenSaysWhy)
{
    AppendFile journal;
    EXPECT_NE(journal.open(file("no-such-folder/journal.txt")), "");
    EXPECT_FALSE(journal.isOpen());
    journal.appendLine("lost");  // nothing, and no fault
}

TEST_F(Files, ReplacesWholeAndLeavesNoTemporary)
{
    std::ofstream(m_folder / "state.txt", std::ios::binary) << "old";
    EXPECT_EQ(replaceFile(file("state.txt"), file("state.txt.tmp"), "new\n"), "");
    EXPECT_EQ(contentOf("state.txt"), "new\n");
    EXPECT_FALSE(fs::exists(m_folder / "state.txt.tmp"));
    EXPECT_NE(replaceFile(file("none/state.txt"), file("none/state.txt.tmp"), "x"), "")
        << "a missing folder is a reason";
}

TEST_F(Files, LocksAgainOnceReleased)
{
    {
        LockFile lock;
        EXPECT_EQ(lock.lock(file("state.txt.lock")), "");
    }
    LockFile again;
    EXPECT_EQ(again.lock(file("state.txt.lock")), "") << "the first lock went with its object";
    EXPECT_TRUE(fs::exists(m_folder / "state.txt.lock"));
}

TEST_F(Files, KnowsOneFileByTwoNames)
{
    std::ofstream(m_folder / "a.txt") << "a";
    std::ofstream(m_folder / "b.txt") << "b";
    // The two names differ as text, so they must be resolved to compare equal. The inner folder
    // from SetUp has to exist for ".." to lead back out of it.
    EXPECT_TRUE(sameFile(file("a.txt"), joined(joined(utf8(m_folder), "inner"), "../a.txt")));
    EXPECT_FALSE(sameFile(file("a.txt"), file("b.txt")));
    EXPECT_FALSE(sameFile(file("a.txt"), file("none.txt")));
}

TEST(Environment, ReadsSetEmptyAndUnset)
{
#if defined(_WIN32)
    ::_wputenv_s(L"FISCAL_OS_TEST", L"C:\\Ωmega\\日本");
    // Set through the wide API and read back as UTF-8: CE A9 is the omega. The escape ends there
    // because 'm' is no hex digit.
    EXPECT_EQ(variable("FISCAL_OS_TEST"), "C:\\\xCE\xA9mega\\\xE6\x97\xA5\xE6\x9C\xAC") << "UTF-8";
    ::_putenv_s("FISCAL_OS_TEST", "");  // removes it
#else
    ::setenv("FISCAL_OS_TEST", "/\xCE\xA9mega/\xE6\x97\xA5\xE6\x9C\xAC", 1);
    EXPECT_EQ(variable("FISCAL_OS_TEST"), "/\xCE\xA9mega/\xE6\x97\xA5\xE6\x9C\xAC");
    ::setenv("FISCAL_OS_TEST", "", 1);
    // A variable set to nothing gives an optional holding "", which is not equal to nullopt.
    // Windows cannot show this case, as setting "" removes the variable there.
    EXPECT_EQ(variable("FISCAL_OS_TEST"), std::string()) << "set, empty";
    ::unsetenv("FISCAL_OS_TEST");
#endif
    EXPECT_EQ(variable("FISCAL_OS_TEST"), std::nullopt) << "unset";
}

TEST(Library, MissingFileGivesTheLoadersMessage)
{
    std::string error;
    // Only that there is a message is checked, since its wording differs between systems.
    EXPECT_EQ(loadLibrary(joined(tempFolder(), "no-such-driver.lib"), error), nullptr);
    EXPECT_NE(error, "") << "the loader's message";
}

#if !defined(_WIN32)
TEST(AnsiCodePage, IsWindows1252WhereThereIsNone)
{
    // E3 becomes C3 A3, and 80 becomes E2 82 AC, the euro sign. In Latin-1 80 is a control
    // character, so this byte tells the two code pages apart.
    EXPECT_EQ(ansiToUtf8("Impress\xE3o \x80"), "Impress\xC3\xA3o \xE2\x82\xAC");
}
#endif

}  // namespace
}  // namespace fiscal::os
