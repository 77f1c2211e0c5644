// Each command on a printer folder that the stand-in Dllmarv3 (its objects
// linked in, started afresh for each case) really wrote: status as text and
// JSON, set and clear on the control file, the tape's documents, waiting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "cli.h"
#include "control.h"
#include "dllmarv3.h"
#include "driverenv.h"
#include "marv3global.h"
#include "memoryfile.h"
#include "paths.h"
#include "status.h"

namespace {

using vpcli::test::NotedPictures;
using vpcli::test::Ran;

// Every case gets a new fixture object, so files and pictures start anew each time. The driver
// runs inside this process and finds its files through the two environment variables; the commands
// find the same files through --printer.
class OnAPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver's state belongs to the process and connected is static, so both outlive a
        // fixture object. Without these two lines a case would start with what the case before it
        // left.
        marv3::resetForTests();
        connected = false;
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", files.statePath().c_str());
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_CONTROL", files.controlPath().c_str());
    }
    // Runs before files is destroyed, so the driver is reset while its folder is still held.
    void TearDown() override { marv3::resetForTests(); }

    // One whole coupon: item, payment, close. The first sale of a case makes five driver calls,
    // each later one three; the cases that count calls rely on this. A failed ASSERT leaves only
    // this function, not the test that called it.
    static void sale(const char *item = "0000000000086")
    {
        if (!connected) {
            ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
            ASSERT_EQ(FormaPagamento("01", "CHEQUE"), DLLMARV3_ACCEPTED);
            connected = true;
        }
        // With the C++ escapes taken away the text is CAFE "COADO"\, so quotes and a final
        // backslash go through the driver and must come back readable in the status and tape
        // cases.
        ASSERT_EQ(VendaItem(item, "CAFE \"COADO\"\\", "0001000", "10", "00", "UN", "1"), DLLMARV3_ACCEPTED);
        ASSERT_EQ(Pagamento("01", "Dinheiro", "0100", "1"), DLLMARV3_ACCEPTED);
        ASSERT_EQ(FechaCupom("OPERADOR"), DLLMARV3_ACCEPTED);
    }

    // {"status"} becomes {"--printer", folder, "status"}. The list is taken by value, so a test
    // parameter's own arguments stay as they are. The qualified call is needed because this member
    // hides the function of the same name.
    Ran ran(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--printer", folder()});
        return vpcli::test::ran(args, pictures);
    }

    std::string folder() const { return fiscal::os::folderOf(files.tapePath()); }
    std::string control() const { return vprinter::test::DriverFiles::text(files.controlPath()); }

    vprinter::test::DriverFiles files;
    NotedPictures pictures;
    // Static because sale() is; SetUp clears it for each case.
    static inline bool connected = false;
};

TEST_F(OnAPrinter, StatusTellsTheMemoryTheConditionsAndTheLastDocument)
{
    sale();
    vprinter::test::DriverFiles::write(files.controlPath(), "# by hand\npaper-low\n");
    const Ran text = ran({"status"});
    ASSERT_EQ(text.status, vpcli::kDone) << text.err;
    std::string problem;
    // The expected number is taken from the state file through the driver's own parser, not
    // written here. It is then padded with zeros to six digits: 42 would be looked for as 000042.
    const auto memory = vprinter::parseMemory(vprinter::test::DriverFiles::text(files.statePath()), problem);
    ASSERT_TRUE(memory) << problem;
    // The memory in the window's words, the conditions, the coupon's lines.
    EXPECT_NE(text.out.find("  COO: " + std::string(6 - std::to_string(memory->coo).size(), '0') +
                            std::to_string(memory->coo) + "\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("  line 2, waiting: paper-low\n"), std::string::npos) << text.out;
    const auto tape = files.tape();
    ASSERT_FALSE(tape.empty());
    EXPECT_NE(text.out.find("  | " + tape.back() + "\n"), std::string::npos) << text.out;
    // Five for the first sale of a case: connect, payment form, item, payment, close.
    EXPECT_NE(text.out.find("Calls: 5\n"), std::string::npos) << text.out;
}

TEST_F(OnAPrinter, StatusReadsTheControlLinesAsThePrinterLastSawThem)
{
    vprinter::test::DriverFiles::write(files.controlPath(), "paper-out at VendaItem#1\nslow 10\n");
    // The printer's word for these very lines wins; for other lines it does not.
    const std::vector<vprinter::ControlLineStatus> printer = {
        {1, vprinter::LineState::Spent, "paper-out at VendaItem#1", ""},
        {2, vprinter::LineState::Active, "slow 10", ""}};
    vprinter::test::DriverFiles::write(vprinter::controlStatusPath(files.controlPath()),
                                       vprinter::formatControlStatus(printer));
    bool seen = false;
    // The control file's text equals what the printer noted, line by line, so its states are taken
    // over and seen turns true.
    auto lines = vpcli::controlLines(control(), vprinter::formatControlStatus(printer), seen);
    EXPECT_TRUE(seen);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].state, vprinter::LineState::Spent);
    EXPECT_EQ(lines[1].state, vprinter::LineState::Active);

    lines = vpcli::controlLines("slow 10\npaper-gone\n", vprinter::formatControlStatus(printer), seen);
    EXPECT_FALSE(seen);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].state, vprinter::LineState::Waiting);
    EXPECT_EQ(lines[1].state, vprinter::LineState::Unreadable);
    EXPECT_EQ(lines[1].problem, vprinter::checkControlLine("paper-gone"));
}

TEST_F(OnAPrinter, StatusTellsAScheduledLineAsThePrinterSpentIt)
{
    ASSERT_EQ(ran({"set", "paper-out at VendaItem#1 for 1 calls", "paper-low"}).status, vpcli::kDone);
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_EQ(VendaItem("1", "X", "0001000", "10", "00", "UN", "1"), DLLMARV3_E_PAPER);
    const auto status = vpcli::readStatus(impressora::filesInFolder(folder()));
    EXPECT_TRUE(status.conditionsSeen);
    ASSERT_EQ(status.conditions.size(), 2u);
    EXPECT_EQ(status.conditions[0].state, vprinter::LineState::Spent);
    EXPECT_EQ(status.conditions[1].state, vprinter::LineState::Active);
    EXPECT_NE(vpcli::statusText(status).find("  line 1, spent: paper-out at VendaItem#1 for 1 calls\n"),
              std::string::npos)
        << vpcli::statusText(status);
    // The line is spent already, so the wait is met at once; the 5 seconds are only an upper
    // bound. Here --spent takes a line number, elsewhere the line's text.
    EXPECT_EQ(ran({"wait", "--spent", "1", "--timeout", "5"}).status, vpcli::kDone);
}

TEST_F(OnAPrinter, AStateFileThatCannotBeReadIsToldAndAnswersTwo)
{
    // The first line is a proper heading but coo is not a number, so the parse fails on the value.
    vprinter::test::DriverFiles::write(files.statePath(), "virtual-fiscal-printer-state 1\ncoo=x\n");
    const Ran text = ran({"status"});
    // The status is still printed to the output, with the problem in the memory's place; only the
    // exit status tells a script that something failed.
    EXPECT_EQ(text.status, vpcli::kCannotRun);
    EXPECT_NE(text.out.find("Fiscal memory: cannot be read: "), std::string::npos) << text.out;
    const Ran json = ran({"status", "--json"});
    EXPECT_EQ(json.status, vpcli::kCannotRun);
    // The search ends at the opening quote, so the problem must be a text and not null, whatever
    // its wording.
    EXPECT_NE(json.out.find("\"memory\":null,\"memory-problem\":\""), std::string::npos) << json.out;
}

// set and clear, each row from the file before to the file after.
struct Edit {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    // Null means that no control file is there before the command.
    const char *before;
    std::vector<std::string> args;
    const char *after;
};

// A line given with its schedule clears just that line; a bare word clears the condition with or
// without a schedule. power-on is never written, it only takes power-off lines away. Comments and
// blank lines stay, and line ends come out as plain \n: in clear_all_keeps_comments the comment
// and the blank line are left, giving "# mine\n\n".
const Edit kEdits[] = {
    {"set_to_a_missing_file", nullptr, {"set", "paper-out"}, "paper-out\n"},
    {"set_keeps_comments_and_order", "# mine\nslow 20\n", {"set", "offline", "paper-out at VendaItem#3"},
     "# mine\nslow 20\noffline\npaper-out at VendaItem#3\n"},
    {"set_a_line_there_already", "paper-out\n", {"set", " paper-out "}, "paper-out\n"},
    {"set_on_a_file_without_its_last_line_end", "paper-low", {"set", "offline"}, "paper-low\noffline\n"},
    {"power_on_removes_every_power_off", "power-off at FechaCupom#1\npaper-low\npower-off\n",
     {"set", "power-on"}, "paper-low\n"},
    {"clear_one_line", "paper-out at VendaItem#3\npaper-out\n", {"clear", "paper-out at VendaItem#3"},
     "paper-out\n"},
    {"clear_a_bare_word_clears_that_condition", "paper-out at VendaItem#3\npaper-out\nslow 5\n",
     {"clear", "paper-out"}, "slow 5\n"},
    {"clear_slow", "slow 5\npaper-low\n", {"clear", "slow"}, "paper-low\n"},
    {"clear_all_keeps_comments", "# mine\r\npaper-out\r\n\r\nslow 5\r\n", {"clear"}, "# mine\n\n"},
    {"clear_what_is_not_there", "paper-low\n", {"clear", "offline"}, "paper-low\n"},
};

// OnAPrinter is a Test already, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Edited : public OnAPrinter, public ::testing::WithParamInterface<Edit> {};

TEST_P(Edited, TheControlFileIsWrittenWhole)
{
    if (GetParam().before)
        vprinter::test::DriverFiles::write(files.controlPath(), GetParam().before);
    const Ran edit = ran(GetParam().args);
    EXPECT_EQ(edit.status, vpcli::kDone) << edit.err;
    EXPECT_EQ(control(), GetParam().after);
    // Nothing left beside it.
    std::size_t entries = 0;
    // Counts each name with "control" in it, so a temporary file left by the rewrite would make
    // two. No driver call is made here that could add a status file of its own.
    for (const auto &entry : std::filesystem::directory_iterator(folder()))
        entries += entry.path().filename().string().find("control") != std::string::npos;
    EXPECT_EQ(entries, 1u);
}

INSTANTIATE_TEST_SUITE_P(Each, Edited, ::testing::ValuesIn(kEdits),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(OnAPrinter, ABadLineRefusesTheWholeSetAndWritesNothing)
{
    // The \r\n is there to catch a rewrite: an untouched file keeps it. "offline" is a good line
    // and comes first, so this also shows that nothing is written before all lines are checked.
    vprinter::test::DriverFiles::write(files.controlPath(), "paper-low\r\n");
    const Ran set = ran({"set", "offline", "paper-gone"});
    EXPECT_EQ(set.status, vpcli::kCannotRun);
    EXPECT_NE(set.err.find("\"paper-gone\" is not a control line"), std::string::npos) << set.err;
    EXPECT_EQ(control(), "paper-low\r\n");
}

TEST_F(OnAPrinter, TheDriverReadsTheConditionsSetAndCleared)
{
    ASSERT_EQ(ran({"set", "paper-out"}).status, vpcli::kDone);
    // Read through the driver's own reader, so the command and the driver must agree on the file's
    // form.
    EXPECT_TRUE(vprinter::ControlFile(files.controlPath()).read().paperOut);
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_EQ(VendaItem("1", "X", "0001000", "10", "00", "UN", "1"), DLLMARV3_E_PAPER);
    ASSERT_EQ(ran({"clear"}).status, vpcli::kDone);
    // The same call as the one refused above, with no new connection: the driver takes up the
    // cleared file by the next call.
    EXPECT_EQ(VendaItem("1", "X", "0001000", "10", "00", "UN", "1"), DLLMARV3_ACCEPTED);
}

TEST_F(OnAPrinter, TapeGivesTheLastDocumentADocumentOrTheRoll)
{
    sale("1");
    sale("2");
    const Ran last = ran({"tape"});
    ASSERT_EQ(last.status, vpcli::kDone) << last.err;
    // The expected lines come from readStatus, so tape and status must agree on which document is
    // the last.
    const auto status = vpcli::readStatus(impressora::filesInFolder(folder()));
    ASSERT_TRUE(status.last);
    std::string expected;
    for (const std::string &line : status.last->lines)
        expected += line + "\n";
    EXPECT_EQ(last.out, expected);

    const Ran roll = ran({"tape", "--all"});
    // The whole roll as text is the tape file byte for byte.
    EXPECT_EQ(roll.out, vprinter::test::DriverFiles::text(files.tapePath()));

    // Documents are numbered from 1 on the command line but from 0 for the pictures, and the range
    // includes both ends: --document 1 asks for 0 to 0, --all for 0 to documents - 1.
    ASSERT_EQ(ran({"tape", "--document", "1", "--output", "first.png"}).status, vpcli::kDone);
    EXPECT_EQ(pictures.first, 0u);
    EXPECT_EQ(pictures.last, 0u);
    EXPECT_EQ(pictures.format, vpcli::TapeFormat::Png);
    EXPECT_EQ(pictures.path, "first.png");
    ASSERT_EQ(ran({"tape", "--all", "--output", "roll.pdf"}).status, vpcli::kDone);
    EXPECT_EQ(pictures.first, 0u);
    EXPECT_EQ(pictures.last, status.documents - 1);

    const Ran beyond = ran({"tape", "--document", std::to_string(status.documents + 1)});
    EXPECT_EQ(beyond.status, vpcli::kCannotRun);
    EXPECT_EQ(beyond.err, "virtual-printer: no document " + std::to_string(status.documents + 1) +
                              ": the tape holds " + std::to_string(status.documents) + "\n");
    // A format that cannot be drawn is refused as a command that cannot run. A save that was tried
    // and failed answers kNotDone, with the text save() returned as the reason.
    pictures.pdf = false;
    EXPECT_EQ(ran({"tape", "--output", "x.pdf"}).status, vpcli::kCannotRun);
    pictures.answer = "disk full";
    const Ran failed = ran({"tape", "--output", "x.png"});
    EXPECT_EQ(failed.status, vpcli::kNotDone);
    EXPECT_EQ(failed.err, "virtual-printer: \"x.png\" not saved: disk full\n");
}

TEST_F(OnAPrinter, TapeOnAnEmptyTapeSaysNothingPrinted)
{
    // No driver call came before, so the tape is empty. That is kNotDone, not kCannotRun: the
    // command was sound, there was just nothing to give.
    const Ran empty = ran({"tape"});
    EXPECT_EQ(empty.status, vpcli::kNotDone);
    EXPECT_EQ(empty.err, "virtual-printer: nothing printed yet: the tape holds no document\n");
}

TEST_F(OnAPrinter, NoSuchFolderIsRefused)
{
    // The member ran() would put the existing folder in front, so the function is called directly.
    const Ran ran = vpcli::test::ran({"--printer", folder() + "/none", "status"}, pictures);
    EXPECT_EQ(ran.status, vpcli::kCannotRun);
    EXPECT_EQ(ran.err, "virtual-printer: no printer folder \"" + folder() + "/none\"\n");
}

// wait, met by calls a thread makes while it waits, and timed out.
TEST_F(OnAPrinter, WaitReturnsOnceTheCallsAreThere)
{
    // The first of the three calls awaited; the thread's two AbreGaveta make up the rest.
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    std::atomic<bool> waiting{false};
    std::thread driver([&] {
        // Held back until the waiter is about to start, so that the calls are not all made before
        // the wait begins. They may still land before its first look, and the wait must be met
        // either way.
        while (!waiting)
            std::this_thread::yield();
        EXPECT_EQ(AbreGaveta(), DLLMARV3_ACCEPTED);
        EXPECT_EQ(AbreGaveta(), DLLMARV3_ACCEPTED);
    });
    Ran wait;
    std::thread waiter([&] {
        waiting = true;
        wait = ran({"wait", "--calls", "3", "--timeout", "20"});
    });
    // wait is written in the waiter's thread, so it may be read only after this join.
    waiter.join();
    driver.join();
    EXPECT_EQ(wait.status, vpcli::kDone) << wait.err;
    EXPECT_EQ(files.journal().size(), 3u);
}

TEST_F(OnAPrinter, WaitForDocumentsAndForASpentLine)
{
    sale();
    EXPECT_EQ(ran({"wait", "--documents", "1", "--timeout", "5"}).status, vpcli::kDone);
    vprinter::test::DriverFiles::write(files.controlPath(), "paper-out at VendaItem#1\n");
    const std::string statusPath = vprinter::controlStatusPath(files.controlPath());
    // No driver call follows the new control line, so this thread plays the printer's part.
    std::thread printer([&] {
        // As the printer rewrites its status file once the line is spent.
        vprinter::test::DriverFiles::write(statusPath + ".tmp", vprinter::formatControlStatus(
            {{1, vprinter::LineState::Spent, "paper-out at VendaItem#1", ""}}));
        // Written beside and then renamed, so the waiting command finds either no status file or a
        // whole one, never half.
        std::filesystem::rename(statusPath + ".tmp", statusPath);
    });
    const Ran spent = ran({"wait", "--spent", "paper-out at VendaItem#1", "--timeout", "20"});
    printer.join();
    EXPECT_EQ(spent.status, vpcli::kDone) << spent.err;
    EXPECT_EQ(ran({"wait", "--spent", "1", "--timeout", "1"}).status, vpcli::kDone);
}

TEST_F(OnAPrinter, WaitTimedOutSaysWhatItSaw)
{
    sale();
    // One call more than the five that sale() made, so the wait must run out.
    const Ran calls = ran({"wait", "--calls", "6", "--timeout", "0.2"});
    EXPECT_EQ(calls.status, vpcli::kNotDone);
    EXPECT_EQ(calls.err, "virtual-printer: not met in 0.2 s: the journal holds 5 calls\n");
    vprinter::test::DriverFiles::write(files.controlPath(), "paper-out at VendaItem#9\n");
    // The printer's word matches the control file's line, so the message can give its state.
    vprinter::test::DriverFiles::write(vprinter::controlStatusPath(files.controlPath()),
                                       vprinter::formatControlStatus(
                                           {{1, vprinter::LineState::Waiting, "paper-out at VendaItem#9", ""}}));
    const Ran spent = ran({"wait", "--spent", "paper-out at VendaItem#9", "--timeout", "0.2"});
    EXPECT_EQ(spent.status, vpcli::kNotDone);
    EXPECT_EQ(spent.err, "virtual-printer: not met in 0.2 s: line 1 \"paper-out at VendaItem#9\" is waiting\n");
}

}  // namespace
