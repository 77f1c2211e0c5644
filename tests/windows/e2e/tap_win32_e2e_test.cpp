// The Windows programs under Wine with the tap beside them as their driver
// and our stand-in, under the driver's own file name, in a folder of its
// own as the tap's target, named in the tap's settings file: the tap
// journals the stand-in's calls and the user sees the same boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <span>

#include "cupomtefsale.h"
#include "kestasale.h"
#include "princdesign.h"
#include "programrun.h"
#include "unit1design.h"

using fiscal::test::lines;
using fiscal::test::Outcome;

namespace {

namespace fs = std::filesystem;

struct Face {
    const wchar_t *program;  // file name in the build's folder
    const wchar_t *driver;   // the driver's file name, the tap's too
    const wchar_t *caption;
    robot::Names names;
};

const Face &cupomtef()
{
    static const Face face{L"cupomtef.exe", L"DllQ7.dll",
                           L"Emitindo o Cupom Fiscal com Comprovante TEF",
                           fiscal::test::designNames(cupomtef::unit1Design)};
    return face;
}

const Face &kesta()
{
    static const Face face{L"Kesta.exe", L"Dllmarv3.dll", L"Kesta-4QMW",
                           fiscal::test::designNames(kesta::princDesign)};
    return face;
}

// The process id keeps test programs running side by side apart. Within one process the same name
// gives the same folder, emptied again, so a second call destroys what the first one's user still
// has there: one TappedProgram and one vendor copy at a time.
fs::path freshFolder(const wchar_t *name)
{
    const fs::path folder = fs::temp_directory_path() /
                            (std::wstring(name) + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The program copied beside the tap, whose settings file names `target`.
class TappedProgram {
public:
    TappedProgram(const Face &face, const fs::path &target) : m_folder(freshFolder(L"tapped"))
    {
        fs::copy_file(fs::path(BIN_DIR) / face.program, m_folder / face.program);
        fs::copy_file(fs::path(TAP_DIR) / face.driver, m_folder / face.driver);
        // The settings file takes the driver's name with another extension: Dllmarv3.dll is given
        // Dllmarv3.tap. The journal's name is relative, and journal() expects it in this same
        // folder.
        std::ofstream(m_folder / fs::path(face.driver).replace_extension(L".tap"))
            << "target = " << target.string() << "\r\njournal = tap.txt\r\n";
    }
    ~TappedProgram() { fs::remove_all(m_folder); }
    fs::path program(const Face &face) const { return m_folder / face.program; }
    fs::path journal() const { return m_folder / "tap.txt"; }

private:
    fs::path m_folder;
};

// The stand-in copied into a folder of its own under `name`.
fs::path vendorCopy(const Face &face, const wchar_t *name)
{
    // The folder holds nothing but this copy, so callers clean up by removing the target's parent
    // path.
    const fs::path folder = freshFolder(L"vendor");
    fs::copy_file(fs::path(BIN_DIR) / face.driver, folder / name);
    return folder / name;
}

// A call is listed in starts when it begins and in returns when it ends, so one that never came
// back shows as a start without a return. Lines that fit no known form go to other, which lets a
// test insist there are none.
struct TapJournal {
    std::vector<std::string> starts, returns, told, other;
};

TapJournal readTapJournal(const fs::path &path)
{
    static const std::string stamp = R"(^\d\d:\d\d:\d\d\.\d{3} \d+ )";
    // The patterns drop what changes from run to run. "10:20:30.456 7 FinalizaDLL() = 0 [1.250
    // ms]" is kept in returns as "FinalizaDLL() = 0", and "10:20:30.455 7 FinalizaDLL() ..." in
    // starts as "FinalizaDLL()".
    static const std::regex start(stamp + R"((\w+\(.*\)) \.\.\.$)");
    static const std::regex done(stamp + R"((\w+\(.*\) = -?\d+) \[\d+\.\d{3} ms\]$)");
    static const std::regex told(stamp + "tap: (.*)$");
    TapJournal journal;
    // Binary mode leaves a carriage return at the end of a line, and such a line would match no
    // pattern and land in other. A file that cannot be opened gives four empty lists.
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

struct SaleRow {
    const char *name;
    const Face &(*face)();
    std::span<const char *const> script;
    friend void PrintTo(const SaleRow &row, std::ostream *os) { *os << row.name; }
};

class TapInFrontOfTheStandInDll : public ::testing::TestWithParam<SaleRow> {};

TEST_P(TapInFrontOfTheStandInDll, JournalsTheStandInsCallsAndTheUserSeesTheSameBoxes)
{
    const Face &face = GetParam().face();
    const auto script = GetParam().script;
    // The run without the tap comes first and gives the boxes that the tapped run must repeat.
    const Outcome direct =
        fiscal::test::ProgramRun(fs::path(BIN_DIR) / face.program, face.caption, face.names)
            .run(script);
    ASSERT_EQ(direct.failure, "");

    const fs::path target = vendorCopy(face, face.driver);
    const TappedProgram tapped(face, target);
    const Outcome outcome =
        fiscal::test::ProgramRun(tapped.program(face), face.caption, face.names).run(script);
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

INSTANTIATE_TEST_SUITE_P(
    Programs, TapInFrontOfTheStandInDll,
    ::testing::Values(SaleRow{"cupomtef_whole_sale", &cupomtef, fiscal::expected::kCupomtefWholeSale},
                      SaleRow{"kesta_whole_sale", &kesta, fiscal::expected::kKestaWholeSale}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TapOnAFaultingTargetDll, FaultBoxNamesTheTargetTheWindowLivesAndTheCallStaysUnanswered)
{
    // The target is renamed so that the fault box can be told apart: the tap itself is
    // Dllmarv3.dll, so VendorMarv3.dll in the text can only be the target.
    const fs::path target = vendorCopy(kesta(), L"VendorMarv3.dll");
    const TappedProgram tapped(kesta(), target);
    fiscal::test::ProgramRun run(tapped.program(kesta()), kesta().caption, kesta().names);
    run.env(L"VIRTUAL_PRINTER_FAULT", L"VendaItem");
    const Outcome outcome = run.run({"click Button1", "click Button8", "click Button2", "quit"});
    ASSERT_EQ(outcome.failure, "");
    ASSERT_EQ(outcome.log.size(), 3u) << testing::PrintToString(outcome.log);
    EXPECT_NE(outcome.log[1].find("no módulo 'VendorMarv3.dll' durante VendaItem"), std::string::npos)
        << outcome.log[1];
    // The click after the fault must still get its normal box, which shows that both the window
    // and the tap go on working.
    EXPECT_EQ(outcome.log[2], R"(box none "Kesta" "Comando OK!")");
    const TapJournal journal = readTapJournal(tapped.journal());
    // Three calls begin but two return: VendaItem, the second start, has no line in returns
    // because it faulted before answering.
    ASSERT_EQ(journal.starts.size(), 3u) << testing::PrintToString(journal.starts);
    EXPECT_EQ(journal.starts[1].rfind("VendaItem(", 0), 0u) << journal.starts[1];
    EXPECT_EQ(journal.returns,
              (std::vector<std::string>{R"(InicializaDLL("COM1") = 0)", "FinalizaDLL() = 0"}));
    fs::remove_all(target.parent_path());
}

TEST(TapWhoseTargetIsItself, RefusesItAndTheConnectAnswersOffline)
{
    const TappedProgram tapped(cupomtef(), fs::path());
    // Written again, now that the tap's copy exists: its own path.
    const fs::path self = tapped.program(cupomtef()).parent_path() / L"DllQ7.dll";
    // Opening the file again replaces the settings the constructor wrote with an empty target. It
    // has to happen before the program runs and the tap reads them.
    std::ofstream(self.parent_path() / L"DllQ7.tap") << "target = DllQ7.dll\r\njournal = tap.txt\r\n";
    const Outcome outcome =
        fiscal::test::ProgramRun(tapped.program(cupomtef()), cupomtef().caption, cupomtef().names)
            .run({"click Button1", "quit"});
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.log.front(), R"(box none "cupomtef" "não foi possivel conectar")");
    const TapJournal journal = readTapJournal(tapped.journal());
    ASSERT_EQ(journal.told.size(), 1u) << testing::PrintToString(journal.other);
    EXPECT_NE(journal.told[0].find("is the tap itself; its calls answer -2"), std::string::npos)
        << journal.told[0];
    EXPECT_EQ(journal.returns, (std::vector<std::string>{R"(DLLQ7_IniciaDriver("COM1") = -2)"}));
    EXPECT_FALSE(outcome.journalWritten);
}

}  // namespace
