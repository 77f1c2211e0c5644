// The pieces around the engine: typed numbers, journal lines, the port
// names, the script and the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "amount.h"
#include "journal.h"
#include "port.h"
#include "runtime.h"
#include "portableenv.h"
#include "settings.h"

namespace vprinter {
namespace {

// Checks the helpers around the engine, mostly as tables: a row struct pairs an input with its
// expected result, a parameterized fixture hands one row to each run of a TEST_P body, and an
// INSTANTIATE list supplies the rows. The parsers and formatters are called directly. The settings
// tests go through environment variables instead: they set one, capture standard error around
// settingsFromEnvironment, and clear it again. The environment belongs to the whole process, so a
// variable left set would reach the tests that run later.
struct PortRow {
    const char *port;
    bool accepted;
};

// googletest finds this by argument-dependent lookup, so it must stay in PortRow's namespace. The
// quotes make an empty name or a stray space visible in a failure, and null is handled apart
// because a std::string cannot be built from it.
void PrintTo(const PortRow &row, std::ostream *out)
{
    *out << (row.port ? '"' + std::string(row.port) + '"' : std::string("null"));
}

class PortNames : public ::testing::TestWithParam<PortRow> {};

TEST_P(PortNames, AreCom1ToCom9InAnyCase)
{
    EXPECT_EQ(isPortName(GetParam().port), GetParam().accepted)
        << (GetParam().accepted ? "expected a port" : "expected no port");
}

// Exactly one digit from 1 to 9 may follow the letters: COM0 and COM10 are both refused. Spaces
// are not trimmed on either side, and a null pointer must give false like any other bad name.
INSTANTIATE_TEST_SUITE_P(
    Faces, PortNames,
    ::testing::Values(PortRow{"COM1", true}, PortRow{"COM9", true}, PortRow{"com3", true},
                      PortRow{"Com2", true}, PortRow{"cOM5", true}, PortRow{"COM0", false},
                      PortRow{"COM10", false}, PortRow{"COM", false}, PortRow{" COM1", false},
                      PortRow{"COM1 ", false}, PortRow{"LPT1", false}, PortRow{"", false},
                      PortRow{nullptr, false}));

struct DecimalRow {
    const char *text;
    int places;
    // The number scaled by ten to the power of places, or nullopt when the text must be refused.
    std::optional<std::int64_t> value;
};

class CommaDecimals : public ::testing::TestWithParam<DecimalRow> {};

TEST_P(CommaDecimals, ParseAsTyped)
{
    EXPECT_EQ(parseCommaDecimal(GetParam().text, GetParam().places), GetParam().value);
}

// The same text scales with places: "0,05" is 5 at two places and 50 at three, and "01" at three
// is 1000. Too many decimals are refused, not rounded, so "1,234" fails at two places. The
// thirteen-digit row is refused although its scaled value would fit in 64 bits, so the parser's
// limit is tighter than its result type.
INSTANTIATE_TEST_SUITE_P(
    Amount, CommaDecimals,
    ::testing::Values(DecimalRow{"0,05", 2, 5}, DecimalRow{"0,05", 3, 50},
                      DecimalRow{"01", 3, 1000}, DecimalRow{"12,5", 2, 1250},
                      DecimalRow{"1234,567", 3, 1234567}, DecimalRow{"0", 2, 0},
                      DecimalRow{"0.05", 2, std::nullopt}, DecimalRow{"", 2, std::nullopt},
                      DecimalRow{",5", 2, std::nullopt}, DecimalRow{"5,", 2, std::nullopt},
                      DecimalRow{"1,234", 2, std::nullopt}, DecimalRow{"1,2,3", 3, std::nullopt},
                      DecimalRow{"-1", 2, std::nullopt}, DecimalRow{" 1", 2, std::nullopt},
                      DecimalRow{"1e3", 2, std::nullopt},
                      DecimalRow{"1234567890123", 2, std::nullopt}));

TEST(Amount, DigitFieldsAndFormatting)
{
    EXPECT_EQ(parseDigits("0980"), 980);
    EXPECT_EQ(parseDigits("0001000", 7), 1000);
    // The second argument limits the count of characters, not the value: these eight digits stand
    // for only 12345 and are still refused, while the seven of "0001000" pass.
    EXPECT_EQ(parseDigits("00012345", 7), std::nullopt);
    EXPECT_EQ(parseDigits(""), std::nullopt);
    EXPECT_EQ(parseDigits("12a"), std::nullopt);
    // Formatting pads with zeros up to the comma, so 5 at two places becomes "0,05". Thousands get
    // no separator, and at zero places the comma goes too.
    EXPECT_EQ(formatDecimal(5, 2), "0,05");
    EXPECT_EQ(formatDecimal(123456, 2), "1234,56");
    EXPECT_EQ(formatDecimal(1000, 3), "1,000");
    EXPECT_EQ(formatDecimal(7, 0), "7");
}

TEST(Journal, LineShowsNullsQuotesEscapesAndAccents)
{
    EXPECT_EQ(callLine("DLLQ7_AdicionaParam",
                       {number(0), text("NomeConsumidor"), text("Teste de venda com TEF"),
                        number(7)},
                       "0"),
              "DLLQ7_AdicionaParam(0, \"NomeConsumidor\", \"Teste de venda com TEF\", 7) = 0");
    // A null argument is written without quotes, which keeps it apart from a text that happens to
    // read "null".
    EXPECT_EQ(callLine("DLLQ7_AdicionaParam", {number(0), text("COO"), text(nullptr), number(100)},
                       "0"),
              "DLLQ7_AdicionaParam(0, \"COO\", null, 100) = 0");
    // The argument holds ã as the single byte E3, and the journal line holds it in UTF-8. Quotes
    // and backslashes gain a backslash, and line feed and tab become \x0A and \x09, so one call
    // stays on one line whatever its text contains.
    EXPECT_EQ(callLine("FechaCupom", {text("Jo\xE3o \"A\\B\"\n\t")}, "33"),
              "FechaCupom(\"João \\\"A\\\\B\\\"\\x0A\\x09\") = 33");
    EXPECT_EQ(callLine("FinalizaDLL", {}, "2"), "FinalizaDLL() = 2");
}

struct ScriptRow {
    const char *text;
    bool good;
};

class Scripts : public ::testing::TestWithParam<ScriptRow> {};

TEST_P(Scripts, ParseOrAreRefusedWhole)
{
    EXPECT_EQ(parseScript(GetParam().text).has_value(), GetParam().good);
}

// Entries are name=code,code separated by semicolons; a trailing semicolon and an empty script are
// both fine. A missing name, a missing code, a space inside the name or a code too large for 32
// bits makes the whole parse return nothing.
INSTANTIATE_TEST_SUITE_P(Settings, Scripts,
                         ::testing::Values(ScriptRow{"Relatorio_XZ=0,0;CargaAliquota=33,30", true},
                                           ScriptRow{"VendaItem=-6;", true}, ScriptRow{"", true},
                                           ScriptRow{"VendaItem", false},
                                           ScriptRow{"=33", false},
                                           ScriptRow{"VendaItem=33,x", false},
                                           ScriptRow{"VendaItem=", false},
                                           ScriptRow{"Venda Item=33", false},
                                           ScriptRow{"VendaItem=99999999999", false}));

TEST(Settings, ScriptQueuesCodesPerFunctionInOrder)
{
    Settings settings;
    // Taking the value straight out of the optional relies on this text being one the table above
    // accepts.
    settings.script = *parseScript("Relatorio_XZ=0,0;CargaAliquota=33,30");
    Runtime runtime(std::move(settings));
    // The calls alternate on purpose: each function has its own queue, so taking 33 for
    // CargaAliquota leaves the second 0 of Relatorio_XZ in place. A scripted 0 is a real answer
    // and differs from nullopt, which means the queue has run out or never existed.
    EXPECT_EQ(runtime.nextScripted("Relatorio_XZ"), 0);
    EXPECT_EQ(runtime.nextScripted("CargaAliquota"), 33);
    EXPECT_EQ(runtime.nextScripted("Relatorio_XZ"), 0);
    EXPECT_EQ(runtime.nextScripted("Relatorio_XZ"), std::nullopt);
    EXPECT_EQ(runtime.nextScripted("CargaAliquota"), 30);
    EXPECT_EQ(runtime.nextScripted("VendaItem"), std::nullopt);
}

// Each bad setting: one line on standard error naming it, then carry on.
struct BadSetting {
    const char *name;
    const char *value;
};

class BadSettings : public ::testing::TestWithParam<BadSetting> {
protected:
    // Runs after a failed expectation too, so the bad value does not reach the next test.
    void TearDown() override { vprinter::test::clearEnvironment(GetParam().name); }
};

TEST_P(BadSettings, OneLineOnStandardErrorAndCarryOn)
{
    vprinter::test::setEnvironment(GetParam().name, GetParam().value);
    ::testing::internal::CaptureStderr();
    // Capture is already on here because a complaint may come from reading the settings or from
    // the runtime that uses them; both count towards the single line.
    Runtime runtime(settingsFromEnvironment());
    runtime.paper().printLine("still prints nowhere without failing");
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(err.find(GetParam().name), std::string::npos) << err;
    // Counting line feeds catches a message that is repeated as well as one that is missing.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.back(), '\n');
    // The value "yes" must not switch the printer offline.
    EXPECT_FALSE(runtime.offline());
    // In "VendaItem=33;garbage" the first entry is good, yet no 33 may be queued: a script with
    // one bad entry is dropped whole.
    EXPECT_EQ(runtime.nextScripted("VendaItem"), std::nullopt);
}

// The prefix VIRTUAL_PRINTER_ is 16 characters long, so substr(16) names the tests TAPE, JOURNAL
// and so on. A variable with a shorter name would make substr throw.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettings,
    ::testing::Values(BadSetting{"VIRTUAL_PRINTER_TAPE", "/nonexistent-dir/tape.txt"},
                      BadSetting{"VIRTUAL_PRINTER_JOURNAL", "/nonexistent-dir/journal.txt"},
                      BadSetting{"VIRTUAL_PRINTER_OFFLINE", "yes"},
                      BadSetting{"VIRTUAL_PRINTER_SCRIPT", "VendaItem=33;garbage"},
                      BadSetting{"VIRTUAL_PRINTER_FAULT", "Venda Item"}),
    [](const auto &info) { return std::string(info.param.name).substr(16); });

TEST(Settings, GoodSettingsAreQuiet)
{
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_OFFLINE", "1");
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_FAULT", "VendaItem, DLLQ7_ExecutaComando");
    ::testing::internal::CaptureStderr();
    const Settings settings = settingsFromEnvironment();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Expectations that fail do not leave the test body, so both variables are cleared even when
    // the check above fails.
    vprinter::test::clearEnvironment("VIRTUAL_PRINTER_OFFLINE");
    vprinter::test::clearEnvironment("VIRTUAL_PRINTER_FAULT");
    EXPECT_TRUE(settings.offline);
    // The space after the comma is trimmed, and an entry without a kind gets Read.
    EXPECT_EQ(settings.faults, (std::vector<FaultSetting>{{"VendaItem", FaultKind::Read},
                                                          {"DLLQ7_ExecutaComando", FaultKind::Read}}));
}

// VIRTUAL_PRINTER_FAULT entries: which are kept, with which kind, and how
// many of them are reported as bad.
struct FaultEntries {
    const char *value;
    std::vector<FaultSetting> kept;
    // Bad entries in the value, each of which costs one line on standard error.
    int warnings;
};

class FaultSettings : public ::testing::TestWithParam<FaultEntries> {
protected:
    void TearDown() override { vprinter::test::clearEnvironment("VIRTUAL_PRINTER_FAULT"); }
};

TEST_P(FaultSettings, KeepGoodEntriesWithTheirKindAndReportEachBadOne)
{
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_FAULT", GetParam().value);
    ::testing::internal::CaptureStderr();
    const Settings settings = settingsFromEnvironment();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.faults, GetParam().kept);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), GetParam().warnings) << err;
}

// Unlike the script, a bad entry here does not take the good ones with it:
// "VendaItem:loop,FechaCupom:stack" keeps FechaCupom and reports once. Kinds are matched in lower
// case, so "Stack" is bad, and so is a colon with nothing after it or no function before it.
// Spaces around the colon are accepted.
INSTANTIATE_TEST_SUITE_P(
    Entries, FaultSettings,
    ::testing::Values(
        FaultEntries{"ExecutaComando:stack", {{"ExecutaComando", FaultKind::Stack}}, 0},
        FaultEntries{"VendaItem:read, Pagamento : write,FechaCupom:divide,AbreGaveta:illegal",
                     {{"VendaItem", FaultKind::Read},
                      {"Pagamento", FaultKind::Write},
                      {"FechaCupom", FaultKind::Divide},
                      {"AbreGaveta", FaultKind::Illegal}},
                     0},
        FaultEntries{"VendaItem:Stack,Pagamento:", {}, 2},
        FaultEntries{"VendaItem:loop,FechaCupom:stack", {{"FechaCupom", FaultKind::Stack}}, 1},
        FaultEntries{":stack", {}, 1}));

struct NamedFunction {
    const char *entry;
    const char *exported;
    bool named;
};

class FaultFunctionNames : public ::testing::TestWithParam<NamedFunction> {};

// An entry may give the full exported name or leave out DLLQ7_.
TEST_P(FaultFunctionNames, ExportedNameOrWithoutTheLibraryPrefix)
{
    const FaultSetting fault{GetParam().entry, FaultKind::Read};
    EXPECT_EQ(fault.names(GetParam().exported), GetParam().named);
}

// Only that prefix may be left out, not anything up to an underscore: "XZ" does not name
// Relatorio_XZ, and "ExecutaComando" does not name "_ExecutaComando". Part of a name is no match,
// and case counts.
INSTANTIATE_TEST_SUITE_P(
    Names, FaultFunctionNames,
    ::testing::Values(NamedFunction{"DLLQ7_ExecutaComando", "DLLQ7_ExecutaComando", true},
                      NamedFunction{"ExecutaComando", "DLLQ7_ExecutaComando", true},
                      NamedFunction{"VendaItem", "VendaItem", true},
                      NamedFunction{"Relatorio_XZ", "Relatorio_XZ", true},
                      NamedFunction{"XZ", "Relatorio_XZ", false},
                      NamedFunction{"Comando", "DLLQ7_ExecutaComando", false},
                      NamedFunction{"ExecutaComando", "_ExecutaComando", false},
                      NamedFunction{"executacomando", "DLLQ7_ExecutaComando", false}));

}  // namespace
}  // namespace vprinter
