// The Windows Kesta under Wine with the tap beside it as its driver and our
// stand-in, under the driver's own file name, in a folder of its own as the
// tap's target, named in the tap's settings file.
#include <gtest/gtest.h>

#include "princdesign.h"
#include "kestasale.h"
#include "programrun.h"
#include "tapped.h"

using fiscal::test::Face;
using fiscal::test::Outcome;
using fiscal::test::readTapJournal;
using fiscal::test::TapJournal;
using fiscal::test::TappedProgram;
using fiscal::test::vendorCopy;

namespace {

namespace fs = std::filesystem;

const Face &kesta()
{
    static const Face face{L"Kesta.exe", L"Dllmarv3.dll", L"Kesta-4QMW",
                           fiscal::test::designNames(kesta::princDesign)};
    return face;
}

TEST(TappedKestaWindows, JournalsTheStandInsCallsOfTheWholeSaleAndTheUserSeesTheSameBoxes)
{
    fiscal::test::expectTapJournalsTheStandIn(kesta(), fiscal::expected::kKestaWholeSale);
}

TEST(TappedKestaWindows, JournalsTheStandInsCallsOfEveryActionAndTheUserSeesTheSameBoxes)
{
    fiscal::test::expectTapJournalsTheStandIn(kesta(), fiscal::expected::kKestaEveryAction);
}

// As a technician leaves it: saved by Notepad as "UTF-8" (with a byte-order
// mark), Windows line ends, the program and the target in folders whose
// names have an accent.
TEST(TappedKestaWindows, FindsItsTargetThroughANotepadSettingsFileInAnAccentedFolder)
{
    const fs::path target = vendorCopy(kesta(), L"VendorMarv3.dll", L"Impressão Fiscal vendor");
    const TappedProgram tapped(kesta(), L"Impressão Fiscal ",
                               "\xEF\xBB\xBFtarget = " + fiscal::test::utf8(target) +
                                   "\r\njournal = tap.txt\r\n");
    fiscal::test::ProgramRun run(tapped.program(kesta()), kesta().caption, kesta().names);
    const Outcome outcome = run.run({"click Button1", "click Button2", "quit"});
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.log, (std::vector<std::string>{R"(box none "Kesta" "Comando OK!")",
                                                     R"(box none "Kesta" "Comando OK!")"}));
    const TapJournal journal = readTapJournal(tapped.journal());
    EXPECT_TRUE(journal.told.empty()) << "the target found: " << testing::PrintToString(journal.told);
    EXPECT_EQ(journal.returns, (std::vector<std::string>{R"(InicializaDLL("COM1") = 0)",
                                                         "FinalizaDLL() = 0"}));
    fs::remove_all(target.parent_path());
}

TEST(TapOnAFaultingTargetDll, FaultBoxNamesTheTargetTheWindowLivesAndTheCallStaysUnanswered)
{
    const fs::path target = vendorCopy(kesta(), L"VendorMarv3.dll");
    const TappedProgram tapped(kesta(), target);
    fiscal::test::ProgramRun run(tapped.program(kesta()), kesta().caption, kesta().names);
    run.env(L"VIRTUAL_PRINTER_FAULT", L"VendaItem");
    const Outcome outcome = run.run({"click Button1", "click Button8", "click Button2", "quit"});
    ASSERT_EQ(outcome.failure, "");
    ASSERT_EQ(outcome.log.size(), 3u) << testing::PrintToString(outcome.log);
    EXPECT_NE(outcome.log[1].find("no módulo 'VendorMarv3.dll' durante VendaItem"), std::string::npos)
        << outcome.log[1];
    EXPECT_EQ(outcome.log[2], R"(box none "Kesta" "Comando OK!")");
    const TapJournal journal = readTapJournal(tapped.journal());
    ASSERT_EQ(journal.starts.size(), 3u) << testing::PrintToString(journal.starts);
    EXPECT_EQ(journal.starts[1].rfind("VendaItem(", 0), 0u) << journal.starts[1];
    EXPECT_EQ(journal.returns,
              (std::vector<std::string>{R"(InicializaDLL("COM1") = 0)", "FinalizaDLL() = 0"}));
    fs::remove_all(target.parent_path());
}

}  // namespace
