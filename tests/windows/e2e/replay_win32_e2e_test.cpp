// driver-replay.exe under Wine on journals the tap recorded from the real
// Windows programs in front of the stand-in: against a fresh stand-in every
// call answers the same; without paper the printing calls differ, decoded;
// a driver for another machine is refused with the loader's words.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>

#include "programrun.h"
#include "tapped.h"
// One program a test binary: both designs' handlers share their names.
#ifdef REPLAY_OF_KESTA
#include "kestasale.h"
#include "princdesign.h"
#else
#include "cupomtefsale.h"
#include "unit1design.h"
#endif

using fiscal::test::Face;
using fiscal::test::TappedProgram;

namespace {

namespace fs = std::filesystem;

#ifdef REPLAY_OF_KESTA
// Lets a Windows program run with the tap recording its driver calls, then hands that journal to
// driver-replay.exe and checks the exit status and printed text. TappedProgram supplies the
// journal, replay() starts the tool as a child process and returns what it left in a Replayed, and
// Row pairs a program with its script and the answer expected without paper. The recording has to
// finish before the replays, which both read the same journal. replay() sets the printer variables
// in the test's own environment, from which the child inherits them, so they stay set after it
// returns.
const Face &kesta()
{
    static const Face face{L"Kesta.exe", L"Dllmarv3.dll", L"Kesta-4QMW",
                           fiscal::test::designNames(kesta::princDesign)};
    return face;
}
#else
const Face &cupomtef()
{
    static const Face face{L"cupomtef.exe", L"DllQ7.dll", L"Emitindo o Cupom Fiscal com Comprovante TEF",
                           fiscal::test::designNames(cupomtef::unit1Design)};
    return face;
}
#endif

// A run that could not start also leaves status 0 and empty output; replay() records a test
// failure then, so that 0 cannot pass for success.
struct Replayed {
    DWORD status = 0;
    std::string output;  // standard output and error
};

// driver-replay.exe with `args`, on a fresh printer with its files off but
// for the control file, which holds `control`.
Replayed replay(const std::vector<std::wstring> &args, const std::string &control = {})
{
    // A folder of its own each time: Wine can take a moment to let go of
    // the last run's output file after its process has ended.
    static int runs = 0;
    const std::wstring name = L"replay" + std::to_wstring(++runs) + L"-";
    const fs::path folder = fiscal::test::freshFolder(name.c_str());
    // The temporary stream closes at the end of this statement, so the control file is complete on
    // disk before the child starts. "paper-out" is written as one line with its line end.
    std::ofstream(folder / "control") << control << (control.empty() ? "" : "\n");
    // The whole set is written again on each run, so a value the test process inherited or an
    // earlier replay left behind cannot reach the child.
    const std::pair<const wchar_t *, std::wstring> settings[] = {
        {L"VIRTUAL_PRINTER_STATE", L""},   {L"VIRTUAL_PRINTER_TAPE", L""},
        {L"VIRTUAL_PRINTER_JOURNAL", L""}, {L"VIRTUAL_PRINTER_CONTROL", (folder / "control").wstring()},
        {L"VIRTUAL_PRINTER_FAULT", L""},   {L"VIRTUAL_PRINTER_SCRIPT", L""}};
    for (const auto &[name, value] : settings)
        SetEnvironmentVariableW(name, value.c_str());

    // Quotes keep a path with spaces as one argument. Nothing is escaped, so an argument must not
    // contain a quote or end in a backslash.
    std::wstring command = L"\"" + std::wstring(REPLAY_PATH) + L"\"";
    for (const std::wstring &arg : args)
        command += L" \"" + arg + L"\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const fs::path outputPath = folder / "output.txt";
    // The handle is inheritable, as CreateProcessW below needs to pass it on, and shared for
    // reading, so that a writer still holding the file does not by itself keep the test from
    // opening it.
    HANDLE output = CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE input = CreateFileW(L"NUL", GENERIC_READ, 0, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    // One handle for both streams means one file position: errors land after the output written
    // before them instead of overwriting it.
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    Replayed replayed;
    // CreateProcessW may write into the command line, hence the mutable buffer; with no program
    // name given, it takes the program from the first quoted part.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        ADD_FAILURE() << "driver-replay.exe did not start: " << GetLastError();
    } else {
        // After two minutes the child is killed and the failure recorded, so a hung replay fails
        // the test whatever status is read next. 99 is none of the statuses expected here (0, 1
        // and 2).
        if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 99);
            ADD_FAILURE() << "driver-replay.exe did not end";
        }
        GetExitCodeProcess(process.hProcess, &replayed.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(output);
    CloseHandle(input);
    {
        // The inner block closes the reader before the folder is removed, since Windows does not
        // normally delete a file that is open.
        std::ifstream in(outputPath, std::ios::binary);
        replayed.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // With an error code given, a folder that cannot be removed yet does not throw and so does not
    // fail the test.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return replayed;
}

struct Row {
    const char *name;
    const Face &(*face)();
    std::span<const char *const> script;
    const char *paperOut;  // a printing call's answer without paper, decoded
    friend void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }
};

class ReplayOfATappedRunWindows : public ::testing::TestWithParam<Row> {};

TEST_P(ReplayOfATappedRunWindows, TheSameAgainstAFreshStandInAndThePrintingCallsDifferWithoutPaper)
{
    const Row &row = GetParam();
    const Face &face = row.face();
    const fs::path target = fiscal::test::vendorCopy(face, face.driver);
    const TappedProgram tapped(face, target);
    const auto outcome =
        fiscal::test::ProgramRun(tapped.program(face), face.caption, face.names)
            .env(L"VIRTUAL_PRINTER_STATE", L"")
            .run(row.script);
    ASSERT_EQ(outcome.failure, "");
    const std::wstring standIn = (fs::path(BIN_DIR) / face.driver).wstring();

    const Replayed same = replay({tapped.journal().wstring(), L"--driver", standIn});
    EXPECT_EQ(same.status, 0u) << same.output;
    // The comma and space before the 0 matter: without them "10 different" would match as well.
    EXPECT_NE(same.output.find(" the same, 0 different"), std::string::npos) << same.output;

    const Replayed paperOut = replay({tapped.journal().wstring(), L"--driver", standIn}, "paper-out");
    EXPECT_EQ(paperOut.status, 1u) << paperOut.output;
    EXPECT_NE(paperOut.output.find(std::string(", replayed ") + row.paperOut), std::string::npos)
        << row.paperOut << "\n" << paperOut.output;
    fs::remove_all(target.parent_path());
}

#ifdef REPLAY_OF_KESTA
INSTANTIATE_TEST_SUITE_P(Kesta, ReplayOfATappedRunWindows,
                         ::testing::Values(Row{"every_action", &kesta,
                                               fiscal::expected::kKestaEveryAction, "87 Falta Papel"}),
                         [](const auto &info) { return std::string(info.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(Cupomtef, ReplayOfATappedRunWindows,
                         ::testing::Values(Row{"whole_sale", &cupomtef,
                                               fiscal::expected::kCupomtefWholeSale,
                                               "-10 DLLQ7_E_PAPER_OUT"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ReplayAgainstADriverForAnotherMachineWindows, IsRefusedWithTheLoadersWords)
{
    const fs::path folder = fiscal::test::freshFolder(L"replay-journal");
    std::ofstream(folder / "journal.txt") << "DLLQ7_IniciaDriver(\"COM1\") = 0\n";
    const Replayed replayed = replay({(folder / "journal.txt").wstring(), L"--driver", OTHER_MACHINE_DLLQ7});
    EXPECT_EQ(replayed.status, 2u) << replayed.output;
    EXPECT_NE(replayed.output.find("cannot be loaded: error 193"), std::string::npos) << replayed.output;
    fs::remove_all(folder);
}
#endif

}  // namespace
