// The printer's memory in the state file, seen through both faces in one
// process (each driver restart is a reset that reads the settings again):
// the file's format, what survives a restart, broken files, a failed write,
// and the fiscal day's rules across dates with a set clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "dllq7.h"
#include "driverenv.h"
#include "marv3global.h"
#include "memoryfile.h"
#include "q7global.h"

namespace {

using vprinter::FiscalMemory;
using vprinter::test::DriverFiles;

// Comes to 100 cents and opens a coupon by itself when none is open, so a test can begin with it.
int32_t sellPanelItem() { return VendaItem("0000000000086", "ITEM", "0001000", "10", "00", "UN", "1"); }
// Covers the single panel item in full, so FechaCupom can follow at once.
int32_t payPanel() { return Pagamento("01", "Dinheiro", "0980", "1"); }

// Runs one DllQ7 command the way a client does: clear the parameters, add each one, execute. The
// clearing comes first so that nothing from the previous command is still set. Only the answer of
// the execution is returned.
int32_t q7(const char *command, std::initializer_list<std::tuple<const char *, const char *, int>> params)
{
    DLLQ7_LimpaParams(0);
    for (const auto &[name, value, type] : params)
        DLLQ7_AdicionaParam(0, name, value, type);
    return DLLQ7_ExecutaComando(0, command);
}
int32_t q7Open() { return q7("AbreCupomFiscal", {}); }
int32_t q7Sell()
{
    return q7("VendeItem", {{"CodAliquota", "00", 4}, {"CodProduto", "001", 7},
                            {"NomeProduto", "Produto", 7}, {"PrecoUnitario", "0,05", 6},
                            {"Quantidade", "01", 6}});
}

// Reads the file back through the real parser. If that fails, the test is marked as failed and
// gets an empty memory, so the caller's comparisons still run instead of reading a missing value.
FiscalMemory stored(const std::string &path)
{
    std::string problem;
    auto memory = vprinter::parseMemory(DriverFiles::text(path), problem);
    EXPECT_TRUE(memory) << problem;
    return memory.value_or(FiscalMemory{});
}

class Memory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the restart, because the drivers read their settings again on a reset. The
        // other order would leave them with the state path of an earlier test.
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", files.statePath().c_str());
        restart();
    }
    // The reset happens while the files member still exists, since members are destroyed after
    // TearDown. Both drivers have then dropped their state before the next test sets other paths.
    void TearDown() override
    {
        marv3::resetForTests();
        dllq7::resetForTests();
    }
    // Both drivers start again, as if the programs were run anew.
    void restart(const char *clock = nullptr)
    {
        // Without a clock the setting stays as it was, so a plain restart goes on with whatever
        // clock an earlier call set.
        if (clock)
            vprinter::test::setEnvironment("VIRTUAL_PRINTER_CLOCK", clock);
        marv3::resetForTests();
        dllq7::resetForTests();
    }
    DriverFiles files;
};

// A memory with something in every field, as after a busy day.
FiscalMemory busyMemory()
{
    // The broken files are made by replacing pieces of this memory's text, such as coo=41,
    // restarts=12, rate=16 1700 and day-open=2026-01-10. Changing one of those values here means
    // changing it in that table as well.
    FiscalMemory m;
    m.serial = "VP20260110093000";
    m.coo = 41;
    m.coupons = 37;
    m.linkedReceipts = 5;
    m.reductions = 3;
    m.restarts = 12;
    m.grandTotal = 123'456'789;
    m.dayOpen = vprinter::parseDate("2026-01-10");
    m.dayGross = 4321;
    m.couponsToday = 4;
    m.cancelledToday = 1;
    m.lastReductionDay = vprinter::parseDate("2026-01-09");
    m.lastDocument = vprinter::parseDateTime("2026-01-10T09:41:07");
    m.taxRates[1] = 1200;
    // 16 is the highest index the format takes; one of the broken files uses 17 and is refused.
    // The index is used directly, with no shift by one.
    m.taxRates[16] = 1700;
    m.forms[1] = "CHEQUE";
    m.forms[3] = "CART\xC3O 50% A=B";  // Windows-1252, a space, a percent sign
    m.document = vprinter::DocState::Paying;
    // The second code contains a space, so the format has to keep apart a space inside a value and
    // one between values.
    m.items = {{"0000000000086", 100, 0, false}, {"A B", 250, 10, true}};
    // A negative amount is valid here, unlike in the grand total, where -1 is refused.
    m.subtotalAdjust = -5;
    m.paid = 40;
    m.payments = {{1, 40, true}};
    // The last closed coupon is number 40 while the open one is 41, and its two payments, 500 and
    // 480, add up to its 980.
    m.last = vprinter::LastCoupon{40, 980, {{3, 500, true}, {1, 480, false}}, false};
    return m;
}

// Writes and reads two extremes, a memory with much in it and a fresh one. The first line is
// checked as literal text, because comparing what was written with what was read would not notice
// a change made to both sides.
TEST(MemoryFile, EveryFieldComesBackAsWritten)
{
    for (const FiscalMemory &memory : {busyMemory(), vprinter::freshMemory({})}) {
        const std::string text = vprinter::formatMemory(memory);
        EXPECT_EQ(text.substr(0, text.find('\n')), "virtual-fiscal-printer-state 1");
        std::string problem;
        const auto back = vprinter::parseMemory(text, problem);
        ASSERT_TRUE(back) << problem << "\n" << text;
        EXPECT_TRUE(*back == memory) << text;
    }
}

// A file that cannot be read, and what the refusal must name.
struct BrokenFile {
    const char *name;
    // Gets the text of a valid file and returns the damaged one, so most rows differ from a good
    // file in one place and can be refused only for that.
    std::function<std::string(const std::string &good)> content;
    // A part of the message, looked for both on stderr and in the journal.
    const char *problem;
};

// Changes the first match in its own copy of the text. If the piece is not there, find gives npos
// and replace throws std::out_of_range, so a row that no longer fits the format fails instead of
// testing an undamaged file.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// A missing limit is filled in with the default, whereas a missing restarts key makes the file
// unreadable. The limit may be absent so that state files written without it still load.
TEST(MemoryFile, TheReductionLimitFollowsTheReductionsAndDefaultsWhenMissing)
{
    FiscalMemory memory = busyMemory();
    // Must be at least the 3 reductions of the busy memory, since a limit below them is refused on
    // reading.
    memory.reductionLimit = 7;
    const std::string text = vprinter::formatMemory(memory);
    EXPECT_NE(text.find("\nreductions=3\nreduction-limit=7\n"), std::string::npos) << text;

    // As written before the fiscal memory had a size.
    const std::string older = replaced(text, "reduction-limit=7\n", "");
    std::string problem;
    const auto back = vprinter::parseMemory(older, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->reductionLimit, vprinter::kDefaultReductionLimit);
    // The limit is the one field expected to differ, so it is set to the default before the rest
    // is compared as a whole.
    memory.reductionLimit = vprinter::kDefaultReductionLimit;
    EXPECT_TRUE(*back == memory) << "everything else as written";
}

const BrokenFile kBrokenFiles[] = {
    {"empty", [](const std::string &) { return std::string(); }, "the file is empty"},
    {"cut_short", [](const std::string &good) { return good.substr(0, good.size() / 2); },
     "cut short"},
    {"garbage", [](const std::string &) { return std::string("\x7F" "ELF\x02\x01\x01garbage"); },
     "not a state file"},
    {"unknown_version",
     [](const std::string &good) { return replaced(good, "state 1", "state 2"); },
     "unknown version \"2\""},
    {"coo_out_of_range",
     [](const std::string &good) { return replaced(good, "coo=41", "coo=1000000"); },
     "coo \"1000000\" is not a number from 0 to 999999"},
    {"negative_grand_total",
     [](const std::string &good) { return replaced(good, "grand-total=123456789", "grand-total=-1"); },
     "grand-total \"-1\""},
    {"not_a_date",
     [](const std::string &good) { return replaced(good, "day-open=2026-01-10", "day-open=2026-02-30"); },
     "day-open \"2026-02-30\" is not a date"},
    {"rate_out_of_range",
     [](const std::string &good) { return replaced(good, "rate=16 1700", "rate=17 1700"); },
     "rate \"17\""},
    {"key_missing",
     [](const std::string &good) { return replaced(good, "restarts=12\n", ""); },
     "\"restarts\" is missing"},
    {"key_twice",
     [](const std::string &good) { return replaced(good, "coo=41\n", "coo=41\ncoo=42\n"); },
     "coo appears twice"},
    {"unknown_key",
     [](const std::string &good) { return replaced(good, "coo=41\n", "coo=41\ncolour=blue\n"); },
     "unknown key \"colour\""},
    {"limit_below_reductions",
     [](const std::string &good) {
         // busyMemory leaves the limit at its default, which the text shows as 3000. With 3
         // reductions made, a limit of 2 is a valid number on its own but contradicts the other
         // field.
         return replaced(good, "reduction-limit=3000", "reduction-limit=2");
     },
     "reductions=3 is more than reduction-limit=2"},
    {"limit_out_of_range",
     [](const std::string &good) {
         return replaced(good, "reduction-limit=3000", "reduction-limit=0");
     },
     "reduction-limit \"0\" is not a number from 1 to 99999"},
};

// Memory already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class BrokenState : public Memory, public ::testing::WithParamInterface<BrokenFile> {};

// Each face meets the same damaged file after a restart of its own. Connecting must be refused,
// the reason told once on stderr and also in the journal, and the file left byte for byte as it
// was, so that its contents can still be looked at.
TEST_P(BrokenState, ConnectIsRefusedAndTheFileKept)
{
    const std::string content = GetParam().content(vprinter::formatMemory(busyMemory()));
    DriverFiles::write(files.statePath(), content);
    const std::string path = files.statePath();

    struct Face {
        const char *name;
        std::function<int32_t()> connect;
        int32_t refused;
        std::function<int32_t()> command;
        // The answer of a driver that is not connected. A refused connection must leave the face
        // in that state and not half started.
        int32_t commandAnswer;
    };
    const Face faces[] = {
        {"Dllmarv3", [] { return InicializaDLL("COM1"); }, DLLMARV3_E_OFFLINE,
         [] { return AbreGaveta(); }, DLLMARV3_E_NOT_INITIALISED},
        {"DllQ7", [] { return DLLQ7_IniciaDriver("COM1"); }, DLLQ7_E_MEMORY_UNREADABLE,
         [] { return q7Open(); }, DLLQ7_E_NOT_CONNECTED},
    };
    for (const Face &face : faces) {
        restart();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(face.connect(), face.refused) << face.name;
        // The second attempt gets the same refusal, but the count further down allows only one
        // line on stderr, so repeated attempts do not repeat the message.
        EXPECT_EQ(face.connect(), face.refused) << face.name;
        // Taken before the command is given, as that call may add a journal entry of its own and
        // would then be the last line.
        const std::string line = files.journal().back();
        EXPECT_EQ(face.command(), face.commandAnswer) << face.name << ": not connected";
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << face.name << ": " << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_NE(err.find(GetParam().problem), std::string::npos) << err;
        EXPECT_NE(line.find("cannot be read: "), std::string::npos) << line;
        EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
        EXPECT_EQ(DriverFiles::text(path), content) << face.name << ": never overwritten";
    }
    EXPECT_TRUE(files.tape().empty());
}

INSTANTIATE_TEST_SUITE_P(State, BrokenState, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto &info) { return std::string(info.param.name); });

// Leaves coupon 2 open with one item, restarts, then sells into it, pays and closes it. Each
// accepted call after the restart depends on something read back from the file: the open coupon,
// the tax rate or the payment form.
TEST_F(Memory, OpenCouponAndCountersSurviveARestart)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(FormaPagamento("01", "CHEQUE"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(CargaAliquota("01", "1200"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(sellPanelItem(), DLLMARV3_ACCEPTED);
    ASSERT_EQ(payPanel(), DLLMARV3_ACCEPTED);
    ASSERT_EQ(FechaCupom("OPERADOR"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(sellPanelItem(), DLLMARV3_ACCEPTED);  // coupon 2 left open

    restart();
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_EQ(EstadoImpressora(), DLLMARV3_ITEM_SOLD) << "the coupon is still open with its item";
    EXPECT_EQ(VendaItem("2", "SEGUNDO", "0002000", "050", "01", "UN", "2"), DLLMARV3_ACCEPTED)
        << "the loaded rate is still there";
    EXPECT_EQ(payPanel(), DLLMARV3_ACCEPTED) << "the loaded form is still there";
    EXPECT_EQ(FechaCupom("OPERADOR"), DLLMARV3_ACCEPTED);

    const FiscalMemory memory = stored(files.statePath());
    EXPECT_EQ(memory.coo, 2);
    EXPECT_EQ(memory.coupons, 2);
    // 100 from the first coupon, then 100 for the item sold before the restart and 100 for the one
    // sold after it.
    EXPECT_EQ(memory.grandTotal, 100 + 100 + 100);
    // Connecting after a reset counts as a restart, and this test does so twice.
    EXPECT_EQ(memory.restarts, 2);
    EXPECT_EQ(memory.taxRates[1], 1200);
    EXPECT_EQ(memory.document, vprinter::DocState::NoDocument);
    // The new item is number 002, so the numbering within the coupon goes on from the item sold
    // before the restart.
    EXPECT_TRUE(vprinter::test::inOrder(files.tape(), {"COO: 000002", "002 2 SEGUNDO"}));
}

// With no file setting at all, each face prints, journals and keeps its
// memory in the user's own folder for the program, from run to run.
TEST(UserFolder, WithNoSettingTheFilesAreThereAndLastFromRunToRun)
{
    DriverFiles files;
    // Cleared after DriverFiles is made, so that no setting is left to point elsewhere. This is
    // also why the test does without the Memory fixture, which sets the state path.
    for (const char *setting : vprinter::test::kSettings)
        vprinter::test::clearEnvironment(setting);
#if defined(_WIN32)
    // The last folder is the name of this test program, so renaming the program changes the path
    // expected here.
    const std::string folder = files.userFolderBase() + "\\FiscalPrinterTools\\driver_memory_test\\";
#else
    const std::string folder = files.userFolderBase() + "/fiscal-printer-tools/driver_memory_test/";
#endif
    struct Face {
        const char *name;
        // Returns void so that the ASSERT macros can be used inside. A failure there ends only
        // this function, and the checks after it still run.
        std::function<void()> connectAndSell;
        std::function<void()> stop;
    };
    const Face faces[] = {
        {"Dllmarv3",
         [] {
             ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
             ASSERT_EQ(sellPanelItem(), DLLMARV3_ACCEPTED);
         },
         [] { marv3::resetForTests(); }},
        {"DllQ7",
         [] {
             ASSERT_GE(DLLQ7_IniciaDriver("COM1"), 0);
             ASSERT_EQ(q7Open(), DLLQ7_OK);
             ASSERT_EQ(q7Sell(), DLLQ7_OK);
         },
         [] { dllq7::resetForTests(); }},
    };
    int coo = 0;
    for (const Face &face : faces) {
        // Drops whatever the face kept from earlier tests in this process, so that it reads the
        // cleared settings when it connects.
        face.stop();
        face.connectAndSell();
        face.stop();
        // The coupon number goes on across the faces: 1 for Dllmarv3, then 2 for DllQ7, because
        // the cancelled first coupon keeps its number.
        ++coo;
        // The coupon is still open after the restart: the memory lasted.
        EXPECT_EQ(stored(folder + "state.txt").coo, coo) << face.name;
        EXPECT_EQ(stored(folder + "state.txt").document, vprinter::DocState::ItemSold) << face.name;
        EXPECT_FALSE(DriverFiles::lines(folder + "tape.txt").empty()) << face.name;
        EXPECT_FALSE(DriverFiles::lines(folder + "journal.txt").empty()) << face.name;
        // One printer for both faces of this program: its coupon is cancelled
        // before the other face opens one.
        if (face.name == std::string("Dllmarv3")) {
            ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
            EXPECT_EQ(CancelaVenda("4"), DLLMARV3_ACCEPTED);
            face.stop();
        }
    }
    // Both faces write to one journal, each in its own form: Dllmarv3 by function name, DllQ7 by
    // the command given to ExecutaComando.
    const std::vector<std::string> journal = DriverFiles::lines(folder + "journal.txt");
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(),
                            [](const std::string &line) { return line.starts_with("VendaItem("); }));
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const std::string &line) {
        return line.starts_with("DLLQ7_ExecutaComando(0, \"VendeItem\")");
    }));
}

// A coupon opened through one face is continued through the other. The COO stays at 1 after the
// sale, which shows that the second face joined the open coupon and did not start one of its own.
TEST_F(Memory, BothFacesAreClientsOfOnePrinter)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_GE(DLLQ7_IniciaDriver("COM1"), 0);
    ASSERT_EQ(q7Open(), DLLQ7_OK);
    EXPECT_EQ(EstadoImpressora(), DLLMARV3_COUPON_OPEN) << "the other face's coupon is open";
    EXPECT_EQ(ImprimeCabecalho(), DLLMARV3_E_HEADER_PRINTED);
    ASSERT_EQ(sellPanelItem(), DLLMARV3_ACCEPTED) << "sold into the same coupon";
    EXPECT_EQ(dllq7::face().printer().coo(), 1);
    char buffer[26] = "";
    ASSERT_EQ(LeRegistrador("18", buffer), DLLMARV3_ACCEPTED);
    EXPECT_STREQ(buffer, "000001");
}

TEST_F(Memory, AFailedWriteAnswersTheWriteErrorAndChangesNothing)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_GE(DLLQ7_IniciaDriver("COM1"), 0);
    // Read after both faces have connected, because connecting itself changes the file: it counts
    // a restart.
    const std::string before = DriverFiles::text(files.statePath());
    const std::size_t tapeBefore = files.tape().size();
    // The new file is made beside the old one; a folder in its place makes
    // the write fail, whoever runs the test.
    const std::string temporary = files.statePath() + ".tmp";
    // The folder takes the name of the temporary file, so creating that file fails. Taking away
    // write permission would not stop a user with full rights.
    ASSERT_TRUE(std::filesystem::create_directory(temporary));

    EXPECT_EQ(sellPanelItem(), DLLMARV3_E_MEMORY_WRITE);
    EXPECT_EQ(q7Open(), DLLQ7_E_MEMORY_WRITE);
    // The refused sale and the refused opening leave no trace in the running printer either: no
    // number used and no coupon open. Memory, file and tape must agree, so nothing may be printed
    // until the write has succeeded.
    EXPECT_EQ(marv3::face().printer().coo(), 0);
    EXPECT_EQ(marv3::face().printer().state(), vprinter::DocState::NoDocument);
    EXPECT_EQ(DriverFiles::text(files.statePath()), before);
    EXPECT_EQ(files.tape().size(), tapeBefore) << "nothing printed";
    const auto journal = files.journal();
    EXPECT_NE(journal.back().find("[fiscal memory not written: cannot create"), std::string::npos)
        << journal.back();
    // Asking for the state needs no write to the file, so it succeeds while the folder is still in
    // the way.
    EXPECT_EQ(EstadoImpressora(), DLLMARV3_ACCEPTED) << "reading still works";

    std::filesystem::remove(temporary);
    EXPECT_EQ(sellPanelItem(), DLLMARV3_ACCEPTED);
    // The first successful sale gets number 1, so the two failed attempts left no gap in the
    // numbering.
    EXPECT_EQ(stored(files.statePath()).coo, 1);
    EXPECT_TRUE(vprinter::test::inOrder(files.tape(), {"COO: 000001"}));
}

// One step of a day's story: the clock at the driver's start (nullptr: keep
// running), a call and its answer.
struct Step {
    // A value here restarts both drivers with that clock before the call. The memory file stays,
    // so each step continues the story of the ones before it.
    const char *clock;
    const char *what;
    std::function<int32_t()> call;
    int32_t expected;
};

class Day : public Memory {
protected:
    // Starts both faces at the given time and connects them. Connecting has to succeed even on a
    // closed or overdue day, since the refusals belong to the calls that follow.
    void at(const char *clock)
    {
        restart(clock);
        ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
        ASSERT_GE(DLLQ7_IniciaDriver("COM1"), 0);
        // The answer is not checked, because loading a form is refused while a coupon is open, as
        // in the story where one is left open overnight. The form loaded on the first start is
        // still in the memory then.
        FormaPagamento("01", "CHEQUE");
    }
    void runSteps(const std::vector<Step> &steps)
    {
        for (const Step &step : steps) {
            if (step.clock)
                at(step.clock);
            // EXPECT lets the story go on after a wrong answer, but the steps depend on each
            // other, so the first failure is the one to look at.
            EXPECT_EQ(step.call(), step.expected) << step.what << " (clock set "
                                                  << (step.clock ? step.clock : "earlier") << ")";
        }
    }
};

// Sells, pays and closes, stopping at the first answer that is not accepted. A step that expects a
// refusal therefore sees the code of the call that was refused.
int32_t wholeSale()
{
    if (int32_t code = sellPanelItem(); code != DLLMARV3_ACCEPTED)
        return code;
    if (int32_t code = payPanel(); code != DLLMARV3_ACCEPTED)
        return code;
    return FechaCupom("OPERADOR");
}

// The day stays closed for the rest of its date, through both faces and across a restart at 20:00,
// and only the next date opens a new one. Afterwards the day's gross holds the 100 of the second
// sale alone, while the grand total has both, 200.
TEST_F(Day, OpenedByTheFirstSaleClosedByTheZ)
{
    runSteps({
        {"2026-01-10T09:00:00", "first sale opens the day", wholeSale, DLLMARV3_ACCEPTED},
        {nullptr, "Z closes it", [] { return Relatorio_XZ("1"); }, DLLMARV3_ACCEPTED},
        {nullptr, "sale after the Z", sellPanelItem, DLLMARV3_E_DAY_CLOSED},
        {nullptr, "X after the Z", [] { return Relatorio_XZ("0"); }, DLLMARV3_E_DAY_CLOSED},
        {nullptr, "state after the Z", EstadoImpressora, DLLMARV3_E_DAY_CLOSED},
        {nullptr, "DllQ7 coupon after the Z", q7Open, DLLQ7_E_DAY_CLOSED},
        {nullptr, "feeding paper is not fiscal", [] { return AvancaLinhas("01"); },
         DLLMARV3_ACCEPTED},
        {"2026-01-10T20:00:00", "later the same date", sellPanelItem, DLLMARV3_E_DAY_CLOSED},
        {"2026-01-11T08:00:00", "the next date opens a new day", wholeSale, DLLMARV3_ACCEPTED},
    });
    const FiscalMemory memory = stored(files.statePath());
    EXPECT_EQ(memory.reductions, 1);
    EXPECT_EQ(memory.lastReductionDay, vprinter::parseDate("2026-01-10"));
    EXPECT_EQ(memory.dayOpen, vprinter::parseDate("2026-01-11"));
    EXPECT_EQ(memory.dayGross, 100) << "the new day's sales only";
    EXPECT_EQ(memory.grandTotal, 200);
}

// Shows the one way out of an overdue day with an open coupon. Paying and selling are refused, and
// so is the Z while the coupon is open, so the coupon is cancelled first and the Z follows. New
// sales are then accepted on the same date.
TEST_F(Day, ADayLeftOpenNeedsItsZBeforeSalesOfANewDate)
{
    runSteps({
        {"2026-01-10T09:00:00", "a sale", wholeSale, DLLMARV3_ACCEPTED},
        {nullptr, "a coupon left open", sellPanelItem, DLLMARV3_ACCEPTED},
        {"2026-01-12T08:00:00", "paying yesterday's coupon", payPanel, DLLMARV3_E_DAY_NOT_CLOSED},
        {nullptr, "selling", sellPanelItem, DLLMARV3_E_DAY_NOT_CLOSED},
        {nullptr, "DllQ7 selling", q7Sell, DLLQ7_E_DAY_NOT_CLOSED},
        {nullptr, "the state tells", EstadoImpressora, DLLMARV3_E_DAY_NOT_CLOSED},
        {nullptr, "Z with the coupon open", [] { return Relatorio_XZ("1"); }, DLLMARV3_E_SEQUENCE},
        {nullptr, "cancelling the old coupon", [] { return CancelaVenda("4"); }, DLLMARV3_ACCEPTED},
        {nullptr, "X of the old day", [] { return Relatorio_XZ("0"); }, DLLMARV3_ACCEPTED},
        {nullptr, "Z of the old day", [] { return Relatorio_XZ("1"); }, DLLMARV3_ACCEPTED},
        {nullptr, "today's first sale", wholeSale, DLLMARV3_ACCEPTED},
    });
    const FiscalMemory memory = stored(files.statePath());
    // The Z was made on the 12th but counts for the 10th, the day it closes. If it counted for the
    // 12th, the sale that follows on that date would be refused.
    EXPECT_EQ(memory.lastReductionDay, vprinter::parseDate("2026-01-10"));
    EXPECT_EQ(memory.dayOpen, vprinter::parseDate("2026-01-12"));
}

// Only the date matters: the 9th after a sale on the 10th is refused, while 08:00 on the 10th is
// accepted although the last document was printed at 09:00. Opening the drawer does not depend on
// the clock.
TEST_F(Day, AClockSetBackIsRefused)
{
    runSteps({
        {"2026-01-10T09:00:00", "a sale", wholeSale, DLLMARV3_ACCEPTED},
        {"2026-01-09T09:00:00", "selling the day before", sellPanelItem, DLLMARV3_E_CLOCK_BEHIND},
        {nullptr, "Z the day before", [] { return Relatorio_XZ("1"); }, DLLMARV3_E_CLOCK_BEHIND},
        {nullptr, "the state tells", EstadoImpressora, DLLMARV3_E_CLOCK_BEHIND},
        {nullptr, "DllQ7 coupon", q7Open, DLLQ7_E_CLOCK_BEHIND},
        {nullptr, "the drawer is not fiscal", AbreGaveta, DLLMARV3_ACCEPTED},
        {"2026-01-10T08:00:00", "the same date, earlier hour", wholeSale, DLLMARV3_ACCEPTED},
    });
}

TEST_F(Day, EveryDocumentCarriesItsDateAndTime)
{
    at("2026-03-05T14:30:00");
    ASSERT_EQ(wholeSale(), DLLMARV3_ACCEPTED);
    ASSERT_EQ(Relatorio_XZ("0"), DLLMARV3_ACCEPTED);
    const auto tape = files.tape();
    const auto stamped = std::count_if(tape.begin(), tape.end(), [](const std::string &line) {
        // The date begins the line and the time begins at column 40, so an eight-character time
        // would end at 48. Only "14:3" is compared because the clock keeps running: each minute
        // from 14:30 to 14:39 matches.
        return line.rfind("05/03/2026", 0) == 0 && line.find("14:3") == 40;
    });
    EXPECT_EQ(stamped, 2) << "the coupon and the X reading";
    EXPECT_EQ(stored(files.statePath()).lastDocument.has_value(), true);
}

// The fiscal memory holds `VIRTUAL_PRINTER_REDUCTIONS` Z reductions: the last
// one is made, then every fiscal document is refused on both faces while
// the readings still answer.
TEST_F(Day, TheLastZFillsTheFiscalMemoryReadingsStillWork)
{
    // Set before the first start, because the size is taken when the printer's memory is first
    // made and is kept from then on.
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_REDUCTIONS", "2");
    const auto xReading = [] { return Relatorio_XZ("0"); };
    const auto zReduction = [] { return Relatorio_XZ("1"); };
    // A full memory outranks a closed day: the sale on the date of the last Z answers MEMORY_FULL,
    // not DAY_CLOSED. The X reading and the state are accepted again on the 12th, and a tax rate
    // can still be loaded.
    runSteps({
        {"2026-01-10T09:00:00", "a sale", wholeSale, DLLMARV3_ACCEPTED},
        {nullptr, "the first Z", zReduction, DLLMARV3_ACCEPTED},
        {"2026-01-11T09:00:00", "a sale the next day", wholeSale, DLLMARV3_ACCEPTED},
        {nullptr, "the last Z is made", zReduction, DLLMARV3_ACCEPTED},
        {nullptr, "a sale the same date", sellPanelItem, DLLMARV3_E_MEMORY_FULL},
        {"2026-01-12T09:00:00", "a sale", sellPanelItem, DLLMARV3_E_MEMORY_FULL},
        {nullptr, "a coupon header", ImprimeCabecalho, DLLMARV3_E_MEMORY_FULL},
        {nullptr, "another Z", zReduction, DLLMARV3_E_MEMORY_FULL},
        {nullptr, "DllQ7 coupon", q7Open, DLLQ7_E_MEMORY_FULL},
        {nullptr, "DllQ7 sale", q7Sell, DLLQ7_E_MEMORY_FULL},
        {nullptr, "X reading", xReading, DLLMARV3_ACCEPTED},
        {nullptr, "COO register",
         [] {
             char buffer[DLLMARV3_REGISTER_SIZE] = "";
             const int32_t code = LeRegistrador("18", buffer);
             // A step can compare only an answer code, so a wrong register value is turned into
             // -1. If the read itself is refused, its own code comes through unchanged.
             return code == DLLMARV3_ACCEPTED && std::string(buffer) != "000002" ? -1 : code;
         },
         DLLMARV3_ACCEPTED},
        {nullptr, "paper sensor", [] { return LeSensor("2"); }, DLLMARV3_ACCEPTED},
        {nullptr, "the state", EstadoImpressora, DLLMARV3_ACCEPTED},
        {nullptr, "paper feed", [] { return AvancaLinhas("01"); }, DLLMARV3_ACCEPTED},
        {nullptr, "DllQ7 paper feed", [] { return q7("AvancaPapel", {{"Avanco", "1", 4}}); },
         DLLQ7_OK},
        {nullptr, "a tax rate", [] { return CargaAliquota("02", "0700"); }, DLLMARV3_ACCEPTED},
    });
    const FiscalMemory memory = stored(files.statePath());
    EXPECT_EQ(memory.reductions, 2);
    EXPECT_EQ(memory.reductionLimit, 2);
    EXPECT_EQ(memory.coo, 2) << "no coupon after the last Z";
}

// The limits are tried from both sides: 99999 is taken, while 0 and 100000 fall back to the
// default with a warning. A number followed by other characters, such as "3x", is refused as a
// whole and not read as 3. An empty setting counts as not set and gives no warning.
TEST_F(Memory, ANewPrinterHoldsTheZReductionsTheSettingGives)
{
    struct Row {
        const char *setting;  // nullptr: not set
        int limit;
        bool warned;
    };
    const int fallback = vprinter::kDefaultReductionLimit;
    const Row rows[] = {
        {nullptr, fallback, false}, {"3", 3, false},      {"99999", 99999, false},
        {"", fallback, false},      {"0", fallback, true}, {"100000", fallback, true},
        {"-2", fallback, true},     {"3x", fallback, true}, {"many", fallback, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.setting ? row.setting : "(not set)");
        // Without a state file the next connection makes a new printer, the only time the setting
        // is used. The restart has to come after both the removal and the new setting, or the
        // driver would go on with the old ones.
        std::filesystem::remove(files.statePath());
        if (row.setting)
            vprinter::test::setEnvironment("VIRTUAL_PRINTER_REDUCTIONS", row.setting);
        else
            vprinter::test::clearEnvironment("VIRTUAL_PRINTER_REDUCTIONS");
        restart();
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(stored(files.statePath()).reductionLimit, row.limit);
        // The warning has to name the setting, and for accepted values the name must not appear at
        // all.
        EXPECT_EQ(err.find("VIRTUAL_PRINTER_REDUCTIONS") != std::string::npos, row.warned) << err;
    }

    // A printer that has a memory keeps its own size whatever the setting.
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_REDUCTIONS", "5");
    restart();
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    // The last row left a memory with the default limit, so the 5 set above must not show up here.
    EXPECT_EQ(stored(files.statePath()).reductionLimit, fallback);
}

}  // namespace
