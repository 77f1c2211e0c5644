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

// Checks the tap with a target that works and with targets that cannot serve. The whole sale goes
// through the shared expectTapJournalsTheStandIn; for the others, an UnservedRow gives a function
// that yields the target's path and the reason the journal must state. That function is called
// inside the test, once its folder exists, and the TappedProgram is built around the result. The
// program is then clicked through, and readTapJournal sorts the journal into the lists the test
// compares.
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

struct UnservedRow {
    const char *name;
    fs::path (*target)(const fs::path &folder);  // made in `folder`
    std::string told;                            // what the journal says, in part
    std::string unansweredFunction;              // only its calls answer off line; empty: all
    friend void PrintTo(const UnservedRow &row, std::ostream *os) { *os << row.name; }
};

fs::path missingTarget(const fs::path &folder) { return folder / L"DllQ7.dll"; }
fs::path notALibrary(const fs::path &folder)
{
    // The file exists, so the loader finds it but rejects its content: error 193, where the
    // missing file gives 126.
    std::ofstream(folder / L"DllQ7.dll") << "not a library\r\n";
    return folder / L"DllQ7.dll";
}
fs::path otherArchitecture(const fs::path &) { return OTHER_MACHINE_DLLQ7; }
// This one loads, so only calls to the absent function go unanswered, and its row names that
// function.
fs::path lackingOneFunction(const fs::path &) { return fs::path(LACKING_DIR) / L"DllQ7.dll"; }
// Relative in the settings file: the tap's own folder.
fs::path theTapItself(const fs::path &) { return L"DllQ7.dll"; }

class TapWhoseTargetDllCannotServe : public ::testing::TestWithParam<UnservedRow> {};

TEST_P(TapWhoseTargetDllCannotServe, CallsAnswerOfflineTheJournalSaysWhyOnceAndTheProgramGoesOn)
{
    const UnservedRow &row = GetParam();
    const fs::path folder = fiscal::test::freshFolder(L"unserved");
    const TappedProgram tapped(cupomtef(), row.target(folder));
    const Outcome outcome =
        fiscal::test::ProgramRun(tapped.program(cupomtef()), cupomtef().caption, cupomtef().names)
            .run({"click Button1", "click Button3", "quit"});
    ASSERT_EQ(outcome.failure, "");
    EXPECT_FALSE(outcome.journalWritten) << "the stand-in ran in the tap's place";
    const TapJournal journal = readTapJournal(tapped.journal());
    // Two buttons are clicked, yet the reason may stand in the journal once only, not once for
    // each call.
    ASSERT_EQ(journal.told.size(), 1u) << testing::PrintToString(journal.other);
    EXPECT_NE(journal.told[0].find(row.told), std::string::npos) << journal.told[0];
    EXPECT_NE(journal.told[0].find("; its calls answer -2"), std::string::npos) << journal.told[0];
    EXPECT_TRUE(journal.other.empty()) << testing::PrintToString(journal.other);
    ASSERT_FALSE(journal.returns.empty());
    EXPECT_EQ(journal.starts.size(), journal.returns.size());
    std::size_t unanswered = 0;
    for (const std::string &call : journal.returns) {
        // The added "(" makes the whole function name match, so a longer name with the same
        // beginning is not counted. An empty name turns the filter off and each call is checked.
        if (!row.unansweredFunction.empty() && call.rfind(row.unansweredFunction + "(", 0) != 0)
            continue;
        ++unanswered;
        EXPECT_TRUE(call.ends_with(" = -2")) << call;
    }
    // Without this the loop could skip each line and the test would pass having checked no answer.
    EXPECT_GE(unanswered, 1u);
    // Where no call is served the connect itself answers -2, so the first box must report it. With
    // one function lacking, that box is not checked.
    if (row.unansweredFunction.empty()) {
        EXPECT_EQ(outcome.log.front(), R"(box none "cupomtef" "não foi possivel conectar")");
    }
    fs::remove_all(folder);
}

// The expected texts begin at the last backslash of the quoted path, so they match whatever folder
// the target lies in.
INSTANTIATE_TEST_SUITE_P(
    EachWay, TapWhoseTargetDllCannotServe,
    ::testing::Values(
        UnservedRow{"missing_file", &missingTarget, "\\DllQ7.dll\" cannot be loaded: error 126", {}},
        UnservedRow{"not_a_library", &notALibrary, "\\DllQ7.dll\" cannot be loaded: error 193", {}},
        UnservedRow{"other_architecture", &otherArchitecture,
                    "\\DllQ7.dll\" cannot be loaded: error 193", {}},
        UnservedRow{"lacking_a_function", &lackingOneFunction, "\\DllQ7.dll\" lacks DLLQ7_ExecutaComando",
                    "DLLQ7_ExecutaComando"},
        UnservedRow{"the_tap_itself", &theTapItself, "\\DllQ7.dll\" is the tap itself", {}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
