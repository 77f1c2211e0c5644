// Where the printer's files go when no setting names them: the user's own
// folder for the running program (this test program, here), each given
// setting still winning on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "driverenv.h"
#include "runtime.h"
#include "settings.h"

namespace vprinter {
namespace {

using test::DriverFiles;
using test::ScopedEnvironment;

#if defined(_WIN32)
// Checks how the tape, journal, state and control paths are settled in two steps:
// settingsFromEnvironment takes what the environment gives, then placeUnnamedFiles fills in the
// rest below the user's folder. The order matters, because the second step has to know which files
// were already given. Each test creates a DriverFiles first, whose userFolderBase stands in for
// the user's real folder, and then changes the environment to suit its case. Two of the tests also
// build a Runtime or look at standard error to see what happens when the folder is not to be had.
const char *const kProgramFolder = "\\FiscalPrinterTools\\virtual_printer_test";
const char kSeparator = '\\';
#else
const char *const kProgramFolder = "/fiscal-printer-tools/virtual_printer_test";
const char kSeparator = '/';
#endif

struct FileRow {
    FileSetting file;
    const char *variable;
    const char *fileName;
};

// The tests below loop over this table to clear, set and check every file setting, so a new
// FileSetting needs a row here to be covered.
const FileRow kFiles[] = {
    {FileSetting::Tape, "VIRTUAL_PRINTER_TAPE", "tape.txt"},
    {FileSetting::Journal, "VIRTUAL_PRINTER_JOURNAL", "journal.txt"},
    {FileSetting::State, "VIRTUAL_PRINTER_STATE", "state.txt"},
    {FileSetting::Control, "VIRTUAL_PRINTER_CONTROL", "control"},
};

// A path that is only compared as text; the test using it builds no Runtime to open it.
std::string given(const FileRow &row) { return std::string("/given/") + row.fileName; }

struct GivenRow {
    const char *name;
    std::vector<FileSetting> given;
};

class UnnamedFiles : public ::testing::TestWithParam<GivenRow> {
protected:
    // Runs after the files member is constructed, so it also clears whatever that constructor put
    // into these variables. Each row then starts with none of the four files given.
    void SetUp() override
    {
        for (const FileRow &row : kFiles)
            test::clearEnvironment(row.variable);
    }
    bool isGiven(FileSetting file) const
    {
        const auto &list = GetParam().given;
        return std::find(list.begin(), list.end(), file) != list.end();
    }
    // Destroyed only after the test body and TearDown, so the user folder base stays valid
    // throughout.
    DriverFiles files;
};

// With tape_given, the tape must stay /given/tape.txt while the other three land in the program's
// folder under their default names.
TEST_P(UnnamedFiles, GoIntoTheProgramsFolderAndAGivenSettingWins)
{
    for (const FileRow &row : kFiles)
        if (isGiven(row.file))
            test::setEnvironment(row.variable, given(row).c_str());
    const std::string folder = files.userFolderBase() + kProgramFolder;

    ::testing::internal::CaptureStderr();
    Settings settings = settingsFromEnvironment();
    placeUnnamedFiles(settings);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    for (const FileRow &row : kFiles) {
        // A given path is kept as written; only the others get the folder and the platform's
        // separator in front.
        const std::string expected =
            isGiven(row.file) ? given(row) : folder + kSeparator + row.fileName;
        EXPECT_EQ(settings.path(row.file), expected) << row.variable;
    }
    // Made only when a file goes there.
    EXPECT_EQ(std::filesystem::is_directory(folder), GetParam().given.size() < std::size(kFiles));
    // Clears the values set above before the files member is destroyed. The checks are all EXPECT,
    // which do not return early, so this loop is reached even after a failure.
    for (const FileRow &row : kFiles)
        test::clearEnvironment(row.variable);
}

using F = FileSetting;

// The two ends of the table matter for the folder check: with nothing given the folder must exist,
// and with all four given it must not, since 4 is not less than 4.
INSTANTIATE_TEST_SUITE_P(
    Settings, UnnamedFiles,
    ::testing::Values(GivenRow{"nothing_given", {}}, GivenRow{"tape_given", {F::Tape}},
                      GivenRow{"journal_given", {F::Journal}}, GivenRow{"state_given", {F::State}},
                      GivenRow{"control_given", {F::Control}},
                      GivenRow{"tape_and_state_given", {F::Tape, F::State}},
                      GivenRow{"all_given", {F::Tape, F::Journal, F::State, F::Control}}),
    [](const auto &info) { return std::string(info.param.name); });

// An empty value is given too: that file is off, and it goes nowhere.
TEST(Settings, AnEmptyFileSettingKeepsThatFileOff)
{
    DriverFiles files;
    test::setEnvironment("VIRTUAL_PRINTER_STATE", "");
    // Setting an empty value can remove the variable on some systems, Windows among them. The file
    // would then count as not given, which is another case, so the test is skipped.
    if (!std::getenv("VIRTUAL_PRINTER_STATE"))
        GTEST_SKIP() << "this system's environment holds no empty values";
    Settings settings = settingsFromEnvironment();
    placeUnnamedFiles(settings);
    EXPECT_EQ(settings.statePath, "");
    EXPECT_EQ(settings.tapePath, files.tapePath());
    // One empty setting turns off its own file and leaves the control file's path in place.
    EXPECT_NE(settings.controlPath, "");
}

// The folder cannot be made: a file stands where it should be. The files it
// would hold stay off, standard error says so once, and printing goes on.
TEST(Settings, NoFolderLeavesItsFilesOffWithOneLine)
{
    DriverFiles files;
    // A plain file at the base path makes it impossible to create a folder below it.
    DriverFiles::write(files.userFolderBase(), "a file, not a folder");
    // With the journal not given, it needs the missing folder too and must show up in the message
    // checked below.
    test::clearEnvironment("VIRTUAL_PRINTER_JOURNAL");

    ::testing::internal::CaptureStderr();
    Settings settings = settingsFromEnvironment();
    placeUnnamedFiles(settings);
    // Built while standard error is still captured, so a second complaint from opening files would
    // break the count of one line.
    Runtime runtime(std::move(settings));
    runtime.paper().printLine("prints on the tape that was given");
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("user folder"), std::string::npos) << err;
    EXPECT_NE(err.find(files.userFolderBase()), std::string::npos) << err;
    // One line covers the three files that lost their place. The tape is not in it, because its
    // path was given and does not depend on the folder.
    EXPECT_NE(err.find("no journal, no fiscal memory between runs, no conditions"),
              std::string::npos)
        << err;
    EXPECT_EQ(DriverFiles::lines(files.tapePath()),
              std::vector<std::string>{"prints on the tape that was given"});
    // The file in the way must be left as it is, not replaced by a folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(files.userFolderBase()));
}

#if defined(_WIN32)
TEST(Settings, WithoutLocalAppDataTheFilesStayOff)
{
    DriverFiles files;
    // A null value unsets the variable for this scope.
    ScopedEnvironment local("LOCALAPPDATA", nullptr);
    ::testing::internal::CaptureStderr();
    Settings settings = settingsFromEnvironment();
    placeUnnamedFiles(settings);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("LOCALAPPDATA is not set"), std::string::npos) << err;
    EXPECT_EQ(settings.statePath, "");
    EXPECT_EQ(settings.controlPath, "");
}
#else
// Without an absolute XDG_STATE_HOME the folder is under ~/.local/state.
struct StateHomeRow {
    const char *name;
    const char *stateHome;  // nullptr: unset
    // The expected parent of the program's folder, added to the user folder base.
    const char *under;      // below the test's folder
};

class StateHome : public ::testing::TestWithParam<StateHomeRow> {};

TEST_P(StateHome, PlacesTheProgramsFolder)
{
    DriverFiles files;
    // HOME points inside the test's own folder, so the fallback to ~/.local/state never touches
    // the real home of whoever runs the tests.
    const std::string home = files.userFolderBase() + "/home";
    ScopedEnvironment homeVariable("HOME", home.c_str());
    const std::string stateHome =
        GetParam().stateHome ? files.userFolderBase() + GetParam().stateHome : "";
    // Three cases: null unsets the variable, a value starting with a slash is moved below the
    // test's folder, and any other value is passed as it stands so that it remains relative. The
    // string stateHome is a named variable because the pointer taken from it must stay valid
    // during this call.
    ScopedEnvironment xdg("XDG_STATE_HOME",
                          !GetParam().stateHome       ? nullptr
                          : GetParam().stateHome[0] == '/' ? stateHome.c_str()
                                                          : GetParam().stateHome);

    Settings settings = settingsFromEnvironment();
    placeUnnamedFiles(settings);
    // For the "absolute" row this is the base, then /state, then
    // /fiscal-printer-tools/virtual_printer_test. The "unset" and "relative_is_ignored" rows both
    // expect /home/.local/state in the middle.
    const std::string folder = files.userFolderBase() + GetParam().under + kProgramFolder;
    EXPECT_EQ(settings.statePath, folder + "/state.txt");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StateHome,
    ::testing::Values(StateHomeRow{"unset", nullptr, "/home/.local/state"},
                      StateHomeRow{"absolute", "/state", "/state"},
                      StateHomeRow{"relative_is_ignored", "relative/state", "/home/.local/state"}),
    [](const auto &info) { return std::string(info.param.name); });
#endif

}  // namespace
}  // namespace vprinter
