// How each program binds its driver at start: by name, every function at
// load, beside the program unless the user's library path says otherwise.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "programrun.h"

using fiscal::test::Outcome;
using fiscal::test::ProgramRun;

namespace {

// Starts the real programs as child processes through ProgramRun and judges them by exit code,
// standard error and whether a journal was written. One group points the library path at a driver
// lacking a single function, once per function; the other removes the driver or offers a second
// one to see which is loaded. The expected messages and the exit code 127 are those of the Linux
// dynamic loader, so a failed start ends before the program's own code runs.
struct Missing {
    std::string program;
    std::string function;
};

void PrintTo(const Missing &row, std::ostream *os)
{
    *os << row.program << " without " << row.function;
}

// Splits a comma-separated list, so "A,B" gives two rows and thus two tests. The names go into
// folder names and messages unchanged, so the list must not have spaces after its commas.
std::vector<Missing> rows(const char *program, const char *functions)
{
    std::vector<Missing> out;
    for (const QString &function : QString(functions).split(','))
        out.push_back({program, function.toStdString()});
    return out;
}

// Any name other than "cupomtef" yields Kesta's path, so a third program needs its own case here.
QString binary(const std::string &program)
{
    return program == "cupomtef" ? CUPOMTEF_PATH : KESTA_PATH;
}

class DriverWithoutAFunction : public ::testing::TestWithParam<Missing> {};

TEST_P(DriverWithoutAFunction, StopsTheStartWithTheLoadersMessage)
{
    const Missing &row = GetParam();
    ProgramRun run(binary(row.program));
    // Each function has its own folder, named without- and the function.
    run.libraryPath(QString(STUB_DIR) + "/without-" + QString::fromStdString(row.function));
    const Outcome outcome = run.run({"quit"});

    ASSERT_TRUE(outcome.finished);
    // The program is only asked to quit, yet it must fail: the missing function has to be noticed
    // at load, not at its first call.
    EXPECT_EQ(outcome.exitCode, 127) << outcome.standardError.toStdString();
    EXPECT_TRUE(outcome.standardError.contains(
        QString("undefined symbol: %1").arg(QString::fromStdString(row.function))))
        << outcome.standardError.toStdString();
    // No journal shows that no driver call was recorded before the start was stopped.
    EXPECT_FALSE(outcome.journalWritten);
}

INSTANTIATE_TEST_SUITE_P(Cupomtef, DriverWithoutAFunction,
                         ::testing::ValuesIn(rows("cupomtef", Q7_FUNCTIONS)));
INSTANTIATE_TEST_SUITE_P(Kesta, DriverWithoutAFunction,
                         ::testing::ValuesIn(rows("Kesta", MARV3_FUNCTIONS)));

struct Located {
    std::string program;
    std::string driverFile;
};

class DriverLocation : public ::testing::TestWithParam<Located> {};

TEST_P(DriverLocation, MissingDriverStopsTheStart)
{
    // An empty folder, so the copied program has no driver beside it.
    QTemporaryDir alone;
    const QString copy = alone.filePath("program");
    ASSERT_TRUE(QFile::copy(binary(GetParam().program), copy));
    // The loader can only be reached if the copy may be executed, so the owner's right is added
    // explicitly.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);

    const Outcome outcome = ProgramRun(copy).run({"quit"});

    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 127);
    EXPECT_TRUE(outcome.standardError.contains(
        QString("%1: cannot open shared object file").arg(QString::fromStdString(GetParam().driverFile))))
        << outcome.standardError.toStdString();
}

TEST_P(DriverLocation, DriverOnTheUsersLibraryPathIsTheOneUsed)
{
    // The text that the driver in the marker folder writes to standard error when loaded; it tells
    // which of the two drivers was taken.
    const QString marker = QString("marker %1 loaded").arg(QString::fromStdString(GetParam().driverFile));
    const QString markerFolder = QString(STUB_DIR) + "/marker";

    ProgramRun chosen(binary(GetParam().program));
    chosen.libraryPath(markerFolder);
    const Outcome withPath = chosen.run({"quit"});
    ASSERT_TRUE(withPath.finished);
    EXPECT_EQ(withPath.exitCode, 0) << withPath.standardError.toStdString();
    EXPECT_TRUE(withPath.standardError.contains(marker)) << withPath.standardError.toStdString();

    // Without the path the driver beside the program is used, never the
    // current directory's.
    ProgramRun beside(binary(GetParam().program));
    // The marker driver lies in the current directory here, so its text would appear if the loader
    // searched there.
    beside.workingDirectory(markerFolder);
    const Outcome withoutPath = beside.run({"quit"});
    ASSERT_TRUE(withoutPath.finished);
    EXPECT_EQ(withoutPath.exitCode, 0) << withoutPath.standardError.toStdString();
    EXPECT_FALSE(withoutPath.standardError.contains(marker));
}

// Both tests above run for each program, with the driver file that program loads.
INSTANTIATE_TEST_SUITE_P(Programs, DriverLocation,
                         ::testing::Values(Located{"cupomtef", "libDllQ7.so"},
                                           Located{"Kesta", "libDllmarv3.so"}),
                         [](const auto &info) { return info.param.program; });

}  // namespace
