// Conditions switched through the control file while a host runs, against
// the commands of both faces: the answer, whether anything printed, and
// the journal's note of the condition that changed the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "control.h"
#include "dllmarv3.h"
#include "dllq7.h"
#include "driverenv.h"
#include "marv3global.h"
#include "q7global.h"

namespace {

using vprinter::test::DriverFiles;

// A sale straight after InicializaDLL is accepted, with no call to open a coupon first, so the
// fixture uses this one call to put a coupon in progress. Rate index "00" sells with no rates
// loaded.
int32_t sellPanelItem() { return VendaItem("0000000000086", "ITEM", "0001000", "10", "00", "UN", "1"); }

// Runs a command of the Q7 face, which takes its parameters by name: they are added one at a time,
// then the command is executed by its name. The codes from clearing and adding are dropped, so a
// test sees the answer of DLLQ7_ExecutaComando alone.
int32_t q7(const char *command, std::initializer_list<std::tuple<const char *, const char *, int>> params)
{
    // Cleared first so that parameters added for an earlier command cannot mix with this one's,
    // which matters most for commands such as AbreCupomFiscal that pass an empty list.
    DLLQ7_LimpaParams(0);
    for (const auto &[name, value, type] : params)
        DLLQ7_AdicionaParam(0, name, value, type);
    return DLLQ7_ExecutaComando(0, command);
}
int32_t q7Open() { return q7("AbreCupomFiscal", {}); }
// Does not open a coupon itself: the fixture calls q7Open before it, and the rows that expect a
// sale to print set inCoupon.
int32_t q7Sell()
{
    return q7("VendeItem", {{"CodAliquota", "00", 4}, {"CodProduto", "001", 7},
                            {"NomeProduto", "Produto", 7}, {"PrecoUnitario", "0,05", 6},
                            {"Quantidade", "01", 6}});
}
int32_t q7Feed() { return q7("AvancaPapel", {{"Avanco", "3", 4}}); }

enum class Face { Marv3, Q7 };

struct Row {
    const char *name;
    Face face;
    // Written after the connect and the optional opening sale, so the condition meets the call
    // under test and not the steps leading up to it.
    const char *control;  // the control file's text
    bool inCoupon;        // starts with a coupon open and an item sold
    std::function<int32_t()> call;
    int32_t expected;
    // Checked in both directions: the tape must grow when this is true and must keep its line
    // count when it is false.
    bool prints;
    // Several notes are written as one string joined by "; ". Leave the tape's own note out, as
    // the test adds it when prints is true.
    const char *note;     // expected in the call's journal line; "" for none
};

// Runs both faces against one control file. The files member is built before SetUp and destroyed
// after TearDown, so the paths outlast both resets.
class Conditions : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        // The variable is set before the resets, so that the faces starting afresh find it.
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_CONTROL", files.controlPath().c_str());
        marv3::resetForTests();
        dllq7::resetForTests();
    }
    void TearDown() override
    {
        marv3::resetForTests();
        dllq7::resetForTests();
    }
    DriverFiles files;
};

// Connects the row's face, brings it to the wanted state, applies the condition, then makes one
// call and checks its answer, the tape and the last journal line.
TEST_P(Conditions, AnswerAsTheRealPrinterWould)
{
    const Row &row = GetParam();
    if (row.face == Face::Marv3) {
        ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
        if (row.inCoupon) {
            ASSERT_EQ(sellPanelItem(), DLLMARV3_ACCEPTED);
        }
    } else {
        // A successful Q7 connect is any code from zero up, so this cannot be an equality as it is
        // for the other face.
        ASSERT_GE(DLLQ7_IniciaDriver("COM1"), 0);
        if (row.inCoupon) {
            ASSERT_EQ(q7Open(), DLLQ7_OK);
            ASSERT_EQ(q7Sell(), DLLQ7_OK);
        }
    }
    DriverFiles::write(files.controlPath(), row.control);
    // Both sizes are taken after the setup sale, so what that sale printed is not credited to the
    // call under test.
    const std::size_t tapeBefore = files.tape().size();
    const std::size_t bytesBefore = files.tapeBytes();

    EXPECT_EQ(row.call(), row.expected);

    EXPECT_EQ(files.tape().size() > tapeBefore, row.prints);
    const std::string line = files.journal().back();
    // What it printed comes first among its notes.
    std::string notes = row.prints ? vprinter::test::tapeNote(bytesBefore, files.tapeBytes()) : "";
    // For q_slow_sale, which prints, this gives the tape's note, then "; slow 30". For
    // m_paper_out_sale nothing printed, so the result is "paper-out" with no separator.
    if (*row.note)
        notes += (notes.empty() ? "" : "; ") + std::string(row.note);
    // The whole bracket is matched, so an extra, missing or reordered note fails. With nothing
    // expected, the line may not hold an opening bracket at all.
    if (!notes.empty()) {
        EXPECT_NE(line.find(" [" + notes + "]"), std::string::npos) << line;
    } else {
        EXPECT_EQ(line.find(" ["), std::string::npos) << line;
    }
}

using F = Face;

// A condition is noted where it affects the call, not whenever it is set. Under paper-low the
// sensor answers with the paper code and a note, while a sale prints as usual without one. A
// slowed call is noted although its answer stays the same. Opening the drawer, loading a rate,
// closing the library and clearing parameters go through under conditions that stop a sale. An
// open cover gives the Marv3 face its offline code, whereas the Q7 face has a code of its own.
const Row kRows[] = {
    {"m_paper_out_sale", F::Marv3, "paper-out\n", false, sellPanelItem,
     DLLMARV3_E_PAPER, false, "paper-out"},
    {"m_paper_out_sale_in_coupon", F::Marv3, "paper-out\n", true, sellPanelItem,
     DLLMARV3_E_PAPER, false, "paper-out"},
    {"m_paper_out_feed", F::Marv3, "paper-out\n", false, [] { return AvancaLinhas("07"); },
     DLLMARV3_E_PAPER, false, "paper-out"},
    {"m_paper_out_x", F::Marv3, "paper-out\n", false, [] { return Relatorio_XZ("0"); },
     DLLMARV3_E_PAPER, false, "paper-out"},
    {"m_paper_out_sensor", F::Marv3, "paper-out\n", false, [] { return LeSensor("2"); },
     DLLMARV3_E_PAPER, false, "paper-out"},
    {"m_paper_out_state", F::Marv3, "paper-out\n", false, EstadoImpressora, DLLMARV3_E_PAPER, false,
     "paper-out"},
    {"m_paper_out_drawer", F::Marv3, "paper-out\n", false, AbreGaveta,
     DLLMARV3_ACCEPTED, false, ""},
    {"m_paper_out_rate", F::Marv3, "paper-out\n", false, [] { return CargaAliquota("01", "1200"); },
     DLLMARV3_ACCEPTED, false, ""},
    {"m_paper_low_sale", F::Marv3, "paper-low\n", false, sellPanelItem,
     DLLMARV3_ACCEPTED, true, ""},
    {"m_paper_low_sensor", F::Marv3, "paper-low\n", false, [] { return LeSensor("2"); },
     DLLMARV3_E_PAPER, false, "paper-low"},
    {"m_paper_low_state", F::Marv3, "paper-low\n", true, EstadoImpressora,
     DLLMARV3_ITEM_SOLD, false, ""},
    {"m_cover_open_sale", F::Marv3, "cover-open\n", false, sellPanelItem,
     DLLMARV3_E_OFFLINE, false, "cover-open"},
    {"m_cover_open_feed", F::Marv3, "cover-open\n", false, [] { return AvancaLinhas("07"); },
     DLLMARV3_E_OFFLINE, false, "cover-open"},
    {"m_cover_open_state", F::Marv3, "cover-open\n", false, EstadoImpressora,
     DLLMARV3_E_OFFLINE, false, "cover-open"},
    {"m_cover_open_sensor", F::Marv3, "cover-open\n", false, [] { return LeSensor("2"); },
     DLLMARV3_ACCEPTED, false, ""},
    {"m_offline_sale", F::Marv3, "offline\n", true, sellPanelItem,
     DLLMARV3_E_OFFLINE, false, "offline"},
    {"m_offline_state", F::Marv3, "offline\n", false, EstadoImpressora,
     DLLMARV3_E_OFFLINE, false, "offline"},
    {"m_offline_register", F::Marv3, "offline\n", false,
     [] { char b[26] = ""; return LeRegistrador("18", b); }, DLLMARV3_E_OFFLINE, false, "offline"},
    {"m_offline_close_library", F::Marv3, "offline\n", false, FinalizaDLL, DLLMARV3_OK, false, ""},
    {"m_slow_drawer", F::Marv3, "slow 30\n", false, AbreGaveta,
     DLLMARV3_ACCEPTED, false, "slow 30"},
    {"m_two_conditions", F::Marv3, "slow 1\npaper-out\n", false, sellPanelItem,
     DLLMARV3_E_PAPER, false, "slow 1; paper-out"},
    {"m_blank_and_comment", F::Marv3, "\n# paper-out\n", false, sellPanelItem,
     DLLMARV3_ACCEPTED, true, ""},
    {"q_paper_out_open", F::Q7, "paper-out\n", false, q7Open, DLLQ7_E_PAPER_OUT, false,
     "paper-out"},
    {"q_paper_out_sale", F::Q7, "paper-out\n", true, q7Sell, DLLQ7_E_PAPER_OUT, false,
     "paper-out"},
    {"q_paper_out_feed", F::Q7, "paper-out\n", false, q7Feed, DLLQ7_E_PAPER_OUT, false,
     "paper-out"},
    {"q_paper_low_sale", F::Q7, "paper-low\n", true, q7Sell, DLLQ7_OK, true, ""},
    {"q_cover_open_sale", F::Q7, "cover-open\n", true, q7Sell, DLLQ7_E_COVER_OPEN, false,
     "cover-open"},
    {"q_offline_open", F::Q7, "offline\n", false, q7Open, DLLQ7_E_OFFLINE, false, "offline"},
    {"q_offline_params_are_local", F::Q7, "offline\n", false, [] { return DLLQ7_LimpaParams(0); },
     DLLQ7_OK, false, ""},
    {"q_slow_sale", F::Q7, "slow 30\n", true, q7Sell, DLLQ7_OK, true, "slow 30"},
};

// GoogleTest builds the test names from the row names, so these must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Control, Conditions, ::testing::ValuesIn(kRows),
                         [](const auto &info) { return std::string(info.param.name); });

// Borrows the fixture's setup for tests that write the control file themselves. They run under
// TEST_F with no parameter set, so they must not call GetParam.
class Control : public Conditions {};

TEST_F(Control, OfflineFailsTheConnectOfBothFaces)
{
    DriverFiles::write(files.controlPath(), "offline\n");
    EXPECT_EQ(InicializaDLL("COM1"), DLLMARV3_E_OFFLINE);
    EXPECT_EQ(DLLQ7_IniciaDriver("COM1"), DLLQ7_E_OFFLINE);
    EXPECT_EQ(AbreGaveta(), DLLMARV3_E_NOT_INITIALISED) << "never initialised";
    // An emptied file lifts the condition. The next connect answers OK rather than already
    // initialised, so the failed one left nothing half open.
    DriverFiles::write(files.controlPath(), "");
    EXPECT_EQ(InicializaDLL("COM1"), DLLMARV3_OK) << "plugged in again";
    EXPECT_GE(DLLQ7_IniciaDriver("COM1"), 0);
}

// Changes the file between calls on a single connection, with no reset, so a condition remembered
// from an earlier call would show up as a wrong answer.
TEST_F(Control, AnEditTakesEffectAtTheNextCall)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_EQ(LeSensor("2"), DLLMARV3_ACCEPTED);
    DriverFiles::write(files.controlPath(), "paper-out\n");
    EXPECT_EQ(LeSensor("2"), DLLMARV3_E_PAPER);
    EXPECT_EQ(sellPanelItem(), DLLMARV3_E_PAPER);
    // The sensor gives the same code for low paper as for none, so the sale that follows is what
    // tells the two apart.
    DriverFiles::write(files.controlPath(), "paper-low\n");
    EXPECT_EQ(LeSensor("2"), DLLMARV3_E_PAPER);
    EXPECT_EQ(sellPanelItem(), DLLMARV3_ACCEPTED) << "a new roll near its end still prints";
    std::filesystem::remove(files.controlPath());
    EXPECT_EQ(LeSensor("2"), DLLMARV3_ACCEPTED) << "no file, no condition";
}

TEST_F(Control, AFileSavedByNotepadCounts)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    // The first line reaches the reader as a three-byte mark, "paper-out" and a carriage return.
    // Both ends have to be dropped before the word can match.
    DriverFiles::write(files.controlPath(), "\xEF\xBB\xBFpaper-out\r\nslow 0\r\n");
    EXPECT_EQ(LeSensor("2"), DLLMARV3_E_PAPER) << "the first line, behind its byte-order mark, with CRLF";
}

TEST_F(Control, AnUnknownLineIsReportedOnceAndIgnored)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    DriverFiles::write(files.controlPath(), "paper-gone\nslow fast\npaper-out\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LeSensor("2"), DLLMARV3_E_PAPER) << "the known line still counts";
    EXPECT_EQ(LeSensor("2"), DLLMARV3_E_PAPER);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Two unknown lines are read by two calls, and the count is 2 rather than 4: the second
    // reading of the same text reports nothing more. "slow fast" is unknown because its value is
    // not a number.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("\"paper-gone\""), std::string::npos) << err;
    EXPECT_NE(err.find("\"slow fast\""), std::string::npos) << err;
    EXPECT_NE(err.find(files.controlPath()), std::string::npos) << err;
}

// A slowed call waits in slices, asking the file again after each: what it
// asks then, lowered or not, decides when the wait ends.
struct SlowedWait {
    const char *name;
    long milliseconds, slice;
    std::vector<long> asked;  // the slowness the file asks after each slice (the last one stays)
    std::vector<long> slept;  // the slices slept
};

// In lowered_to_later, 60000 is still asked after the first 50 and 120 after the second. With 100
// already waited, one slice of 20 remains. In raised_is_not_longer the file asks 60000, but the
// wait still ends at the 100 it began with.
const SlowedWait kSlowedWaits[] = {
    {"unchanged", 120, 50, {120}, {50, 50, 20}},
    {"shorter_than_a_slice", 30, 50, {30}, {30}},
    {"lowered_below_the_time_waited", 60000, 50, {60000, 0}, {50, 50}},
    {"lowered_to_later", 60000, 50, {60000, 120}, {50, 50, 20}},
    {"taken_away_at_once", 60000, 50, {0}, {50}},
    {"raised_is_not_longer", 100, 50, {60000}, {50, 50}},
};

class SlowedCall : public ::testing::TestWithParam<SlowedWait> {};

// Passes in both the reader and the sleeper, so a wait of 60000 is checked without any real time
// passing.
TEST_P(SlowedCall, WaitsTheLowestSlownessTheFileAsksWhileItWaits)
{
    const SlowedWait &row = GetParam();
    // Counts the readings and picks the answer. The index stops at the last entry while the count
    // goes on, so {120} answers three readings with 120 and still leaves reads at 3.
    std::size_t reads = 0;
    std::vector<long> slept;
    const long waited = vprinter::waitSlowed(
        row.milliseconds, row.slice,
        [&] { return row.asked[std::min(reads++, row.asked.size() - 1)]; },
        [&](long milliseconds) { slept.push_back(milliseconds); });
    EXPECT_EQ(slept, row.slept) << "the slices slept";
    long total = 0;
    for (long slice : slept)
        total += slice;
    EXPECT_EQ(waited, total) << "the time waited is the slices'";
    // Equality means there is no reading before the first slice and there is one after the last,
    // even when that slice completes the wait.
    EXPECT_EQ(reads, slept.size()) << "the file read after each slice";
}

INSTANTIATE_TEST_SUITE_P(Control, SlowedCall, ::testing::ValuesIn(kSlowedWaits),
                         [](const auto &info) { return std::string(info.param.name); });

// Drivers are not thread-safe: the printer notes in the journal every call
// that comes from another thread than the first call did.
struct ThreadCase {
    const char *name;
    std::function<int32_t()> connect;
    std::function<int32_t()> call;
};

// Both calls work right after the connect with no coupon open, so a case needs no further setup.
const ThreadCase kThreadCases[] = {
    {"marv3", [] { return InicializaDLL("COM1"); }, [] { return LeSensor("2"); }},
    {"q7", [] { return DLLQ7_IniciaDriver("COM1"); }, q7Feed},
};

class CallingThread : public ::testing::TestWithParam<ThreadCase> {
protected:
    void SetUp() override
    {
        marv3::resetForTests();
        dllq7::resetForTests();
    }
    void TearDown() override
    {
        marv3::resetForTests();
        dllq7::resetForTests();
    }
    // Looks for a fragment of the note rather than its full wording, so the test that expects no
    // note does not pass merely because the phrase around it changed.
    bool anyNote() const
    {
        const auto journal = files.journal();
        return std::any_of(journal.begin(), journal.end(), [](const std::string &line) {
            return line.find("another thread") != std::string::npos;
        });
    }
    DriverFiles files;
};

TEST_P(CallingThread, CallsFromTheConnectingThreadCarryNoNote)
{
    GetParam().connect();
    GetParam().call();
    GetParam().call();
    EXPECT_FALSE(anyNote()) << testing::PrintToString(files.journal());
}

TEST_P(CallingThread, ACallFromASecondThreadIsNotedInItsJournalLine)
{
    GetParam().connect();
    // Joined at once, so the journal is read after the call has ended. The two calls never
    // overlap: the note depends on which thread calls, not on calls running together.
    std::thread([&] { GetParam().call(); }).join();
    const auto journal = files.journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_NE(journal.back().find("called from another thread than the first call"),
              std::string::npos)
        << journal.back();
}

// Unless turned off, each line starts with the time of day and process id
// its call began at, as the tap's lines do, and notes its steady-clock
// start and end.
TEST_P(CallingThread, EachLineNotesWhenItsCallBeganAndEndedUnlessTurnedOff)
{
    const struct {
        const char *setting;  // nullptr: unset
        bool timed;
    } rows[] = {{nullptr, true}, {"1", true}, {"0", false}};
    // Groups 1 to 3 are hour, minute and second, 4 is the process id, and 5 and 6 are the
    // steady-clock start and end. A line such as 09:05:07.120 4321 AbreGaveta() = 33 [us 100-250]
    // matches.
    static const std::regex times(R"(^(\d\d):(\d\d):(\d\d)\.\d{3} (\d+) \w+\(.*us (\d+)-(\d+)\]$)");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.setting ? row.setting : "unset");
        // Each setting starts with a new journal, otherwise the timed lines of the earlier rows
        // would fail the check for the untimed one.
        std::filesystem::remove(files.journalPath());
        if (row.setting)
            vprinter::test::setEnvironment("VIRTUAL_PRINTER_JOURNAL_TIMES", row.setting);
        else
            vprinter::test::clearEnvironment("VIRTUAL_PRINTER_JOURNAL_TIMES");
        marv3::resetForTests();
        dllq7::resetForTests();
        GetParam().connect();
        GetParam().call();
        const auto journal = files.timedJournal();
        ASSERT_GE(journal.size(), 2u);
        long long previousEnd = 0;
        for (const std::string &line : journal) {
            std::smatch match;
            if (!row.timed) {
                // Stripping the times must leave the line as it was, which holds only if there
                // were none to strip.
                EXPECT_EQ(line, vprinter::test::untimed(line)) << "no times";
                continue;
            }
            ASSERT_TRUE(std::regex_search(line, match, times)) << line;
            EXPECT_LT(std::stoi(match[1]), 24) << line;
            EXPECT_LT(std::stoi(match[2]), 60) << line;
            // The limit is 61 and not 60 because a leap second can be written as 60.
            EXPECT_LT(std::stoi(match[3]), 61) << line;
            const long long start = std::stoll(match[5]), end = std::stoll(match[6]);
            EXPECT_LE(start, end) << line;
            EXPECT_GE(start, previousEnd) << "calls follow one another: " << line;
            // Carried to the next line, so a call that starts before the previous one ended fails.
            // Equal values pass, as two calls may fall on the same clock reading.
            previousEnd = end;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, CallingThread, ::testing::ValuesIn(kThreadCases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
