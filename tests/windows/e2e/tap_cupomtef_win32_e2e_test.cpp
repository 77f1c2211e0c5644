// The Windows cupomtef under Wine with the tap beside it as its driver and our
// stand-in, under the driver's own file name, in a folder of its own as the
// tap's target, named in the tap's settings file.
#include <gtest/gtest.h>

#include <span>

#include "unit1design.h"
#include "cupomtefsale.h"
#include "programrun.h"
#include "tapped.h"

using fiscal::test::Face;
using fiscal::test::lines;
using fiscal::test::Outcome;
using fiscal::test::readTapJournal;
using fiscal::test::TapJournal;
using fiscal::test::TappedProgram;
using fiscal::test::vendorCopy;

namespace {

namespace fs = std::filesystem;

const Face &cupomtef()
{
    static const Face face{L"cupomtef.exe", L"DllQ7.dll",
                           L"Emitindo o Cupom Fiscal com Comprovante TEF",
                           fiscal::test::designNames(cupomtef::unit1Design)};
    return face;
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
    Sale, TapInFrontOfTheStandInDll,
    ::testing::Values(SaleRow{"cupomtef_whole_sale", &cupomtef, fiscal::expected::kCupomtefWholeSale}),
    [](const auto &info) { return std::string(info.param.name); });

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
