// The Windows cupomtef under Wine with the tap beside it as its driver and our
// stand-in, under the driver's own file name, in a folder of its own as the
// tap's target, named in the tap's settings file.
#include <gtest/gtest.h>

#include "unit1design.h"
#include "cupomtefsale.h"
#include "programrun.h"
#include "tapped.h"

using fiscal::test::Face;
using fiscal::test::Outcome;
using fiscal::test::readTapJournal;
using fiscal::test::TapJournal;
using fiscal::test::TappedProgram;

namespace {

namespace fs = std::filesystem;

const Face &cupomtef()
{
    static const Face face{L"cupomtef.exe", L"DllQ7.dll",
                           L"Emitindo o Cupom Fiscal com Comprovante TEF",
                           fiscal::test::designNames(cupomtef::unit1Design)};
    return face;
}

TEST(TappedCupomtefWindows, JournalsTheStandInsCallsOfTheWholeSaleAndTheUserSeesTheSameBoxes)
{
    fiscal::test::expectTapJournalsTheStandIn(cupomtef(), fiscal::expected::kCupomtefWholeSale);
}

TEST(TapWhoseTargetIsItself, RefusesItAndTheConnectAnswersOffline)
{
    const TappedProgram tapped(cupomtef(), fs::path());
    // Written again, now that the tap's copy exists: its own path.
    const fs::path self = tapped.program(cupomtef()).parent_path() / L"DllQ7.dll";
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
