// The command line read into a command: every good form, and every bad one
// refused with what is wrong (main() then answers 2 and touches nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arguments.h"

namespace {

using vpcli::Command;
using vpcli::TapeFormat;
using vpcli::Until;
using vpcli::Verb;

// A command in a few words, to compare with a row.
std::string shown(const Command &c)
{
    // Indexed by the value of the Verb, so the names must stay in the order of the enum, and a new
    // verb needs its name here.
    static const char *const verbs[] = {"status", "set", "clear", "snapshot-save", "snapshot-restore",
                                        "snapshot-list", "tape", "wait"};
    std::string text = verbs[int(c.verb)];
    if (c.printer)
        text += " printer=" + *c.printer;
    if (c.json)
        text += " json";
    // The brackets show where each control line ends: one line holding spaces looks different from
    // several lines.
    for (const std::string &line : c.lines)
        text += " [" + line + "]";
    if (!c.snapshot.empty())
        text += " name=" + c.snapshot;
    if (c.verb == Verb::Tape) {
        // Also indexed by an enum, here TapeFormat, so the same care with the order applies.
        static const char *const formats[] = {"text", "png", "pdf"};
        // With neither the whole roll nor a document number set, the command means the last
        // document.
        text += c.roll ? " all" : c.document ? " document=" + std::to_string(*c.document) : " last";
        text += std::string(" ") + formats[int(c.format)];
        if (!c.output.empty())
            text += " to=" + c.output;
    }
    if (c.verb == Verb::Wait) {
        text += c.until == Until::Calls ? " calls=" + std::to_string(c.count)
                : c.until == Until::Documents ? " documents=" + std::to_string(c.count)
                                              : " spent=" + c.spent;
        char limit[32];
        // %g drops needless zeros, so 30 seconds print as "30" and 2.5 as "2.5". Its longest
        // result still fits the 32 characters.
        std::snprintf(limit, sizeof limit, " timeout=%g", c.timeoutSeconds);
        text += limit;
    }
    return text;
}

// `args` leaves out the program's name; `command` is the text shown() must give.
struct Good {
    std::vector<std::string> args;
    const char *command;
};

// The rows fix the defaults as well: plain tape means the last document as text, and wait gives up
// after 30 seconds. The ending of the output file picks the format whatever its case, as with
// "roll.PNG", but --format overrides it: "a.png" with text stays text. --printer may stand before
// or after the verb.
const Good kGood[] = {
    {{"status"}, "status"},
    {{"status", "--json"}, "status json"},
    {{"--printer", "/tmp/p", "status"}, "status printer=/tmp/p"},
    {{"status", "--printer", "/tmp/p"}, "status printer=/tmp/p"},
    {{"set", "paper-out"}, "set [paper-out]"},
    {{"set", "paper-out at VendaItem#3 for 2 calls", "slow 200"},
     "set [paper-out at VendaItem#3 for 2 calls] [slow 200]"},
    {{"set", "power-on"}, "set [power-on]"},
    {{"clear"}, "clear"},
    {{"clear", "paper-out"}, "clear [paper-out]"},
    {{"clear", "slow 200", "offline"}, "clear [slow 200] [offline]"},
    {{"snapshot", "list"}, "snapshot-list"},
    {{"snapshot", "list", "--json"}, "snapshot-list json"},
    {{"snapshot", "save", "before-z"}, "snapshot-save name=before-z"},
    {{"snapshot", "restore", "coupon-open"}, "snapshot-restore name=coupon-open"},
    {{"tape"}, "tape last text"},
    {{"tape", "--document", "3"}, "tape document=3 text"},
    {{"tape", "--all", "--output", "roll.PNG"}, "tape all png to=roll.PNG"},
    {{"tape", "--output", "last.pdf"}, "tape last pdf to=last.pdf"},
    {{"tape", "--format", "png", "--output", "picture"}, "tape last png to=picture"},
    {{"tape", "--format", "text", "--output", "a.png"}, "tape last text to=a.png"},
    {{"tape", "--output", "coupon.txt"}, "tape last text to=coupon.txt"},
    {{"wait", "--calls", "12"}, "wait calls=12 timeout=30"},
    {{"wait", "--documents", "2", "--timeout", "2.5"}, "wait documents=2 timeout=2.5"},
    {{"wait", "--spent", "paper-out at VendaItem#3", "--timeout", "5"},
     "wait spent=paper-out at VendaItem#3 timeout=5"},
    {{"wait", "--spent", "2"}, "wait spent=2 timeout=30"},
};

class GoodArguments : public ::testing::TestWithParam<Good> {};

TEST_P(GoodArguments, MakeTheirCommand)
{
    const auto parsed = vpcli::parseCommand(GetParam().args);
    // Stops before the command is dereferenced, and prints the parser's own reason for refusing
    // the row.
    ASSERT_TRUE(parsed.command) << parsed.error;
    EXPECT_EQ(shown(*parsed.command), GetParam().command);
}

// Each row becomes a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Each, GoodArguments, ::testing::ValuesIn(kGood));

// `error` is the start of the message, not necessarily all of it.
struct Bad {
    std::vector<std::string> args;
    const char *error;
};

// Texts ending in a colon and a space leave the explanation after them open. The number rows mark
// the limits: a document starts at 1 while a count may be 0, "2x" is not read as 2, and a timeout
// is a plain decimal, so "1e3" is refused. In "--calls -1" the -1 is taken as the value, not as
// another option.
const Bad kBad[] = {
    {{}, "no command given"},
    {{"--printer"}, "--printer needs a printer's folder"},
    {{"--printer", "a", "--printer", "b", "status"}, "one printer only (--printer given twice)"},
    {{"print"}, "unknown command \"print\""},
    {{"status", "--verbose"}, "unknown option --verbose for status"},
    {{"status", "now"}, "status takes no argument \"now\""},
    {{"set"}, "set needs one or more control lines"},
    {{"set", "paper-out", "paper-gone"}, "\"paper-gone\" is not a control line: "},
    {{"set", "--json", "paper-out"}, "unknown option --json for set"},
    {{"snapshot"}, "snapshot needs save NAME, restore NAME or list"},
    {{"snapshot", "take", "x"}, "snapshot needs save NAME, restore NAME or list, not \"take\""},
    {{"snapshot", "save"}, "snapshot save needs one name"},
    {{"snapshot", "restore", "a", "b"}, "snapshot restore needs one name"},
    {{"snapshot", "save", "../state"}, "\"../state\" cannot name a snapshot: "},
    {{"snapshot", "save", ".hidden"}, "\".hidden\" cannot name a snapshot: "},
    {{"snapshot", "list", "x"}, "snapshot list takes no name"},
    {{"snapshot", "save", "x", "--json"}, "--json is for status and snapshot list"},
    {{"tape", "--document"}, "--document needs a document's number, 1 or more"},
    {{"tape", "--document", "0"}, "--document needs a document's number, 1 or more, not \"0\""},
    {{"tape", "--document", "2x"}, "--document needs a document's number, 1 or more, not \"2x\""},
    {{"tape", "--document", "2", "--all"}, "--document and --all: one or the other"},
    {{"tape", "--format", "gif"}, "--format needs text, png or pdf, not \"gif\""},
    {{"tape", "--format", "png"}, "a picture needs --output FILE"},
    {{"tape", "--output"}, "--output needs a file's path"},
    {{"wait"}, "wait needs --calls N, --documents N or --spent LINE"},
    {{"wait", "--calls", "-1"}, "--calls needs a number, 0 or more, not \"-1\""},
    {{"wait", "--documents"}, "--documents needs a number, 0 or more"},
    {{"wait", "--calls", "1", "--documents", "1"}, "wait waits for one thing at a time"},
    {{"wait", "--spent"}, "--spent needs a control line, or its number"},
    {{"wait", "--calls", "1", "--timeout", "0"}, "--timeout needs seconds above 0, not \"0\""},
    {{"wait", "--calls", "1", "--timeout", "1e3"}, "--timeout needs seconds above 0, not \"1e3\""},
    {{"wait", "--calls", "1", "--timeout", "-2"}, "--timeout needs seconds above 0, not \"-2\""},
};

class BadArguments : public ::testing::TestWithParam<Bad> {};

TEST_P(BadArguments, AreRefusedSayingWhy)
{
    const auto parsed = vpcli::parseCommand(GetParam().args);
    EXPECT_FALSE(parsed.command);
    // A bad command line is not turned into a request for help, not even an empty one.
    EXPECT_FALSE(parsed.help);
    // Comparing only the start lets the lasting part of a message be fixed while its explanation
    // can be reworded.
    EXPECT_TRUE(parsed.error.starts_with(GetParam().error)) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(Each, BadArguments, ::testing::ValuesIn(kBad));

// Help and version are recognised before or after a verb and also without one, although an empty
// command line is an error.
TEST(Arguments, HelpAndVersionAnswerWhateverElseIsThere)
{
    EXPECT_TRUE(vpcli::parseCommand({"status", "--help"}).help);
    EXPECT_TRUE(vpcli::parseCommand({"-h"}).help);
    EXPECT_TRUE(vpcli::parseCommand({"--version", "tape"}).version);
}

}  // namespace
