// Both real programs on their stand-in drivers, with every kind of fault the
// drivers can raise inside a call: each ends only that click's work in a
// stop box, and the window goes on to make a normal call next.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "programrun.h"

using fiscal::test::expectCleanEnd;
using fiscal::test::lines;
using fiscal::test::matching;
using fiscal::test::Outcome;
using fiscal::test::ProgramRun;

namespace {

struct Program {
    const char *path;
    const char *title;
    const char *library;
    QString connect;
    QStringList connected;  // the connect click's boxes
    QString disconnect;
    QStringList disconnected;  // the disconnect click's boxes
    QString lastFunction;      // what the disconnect calls
};

const Program &cupomtef()
{
    static const Program program{CUPOMTEF_PATH, "cupomtef", "libDllQ7.so",
                                 "click Button1", {},
                                 "click Button2", {R"(box none "cupomtef" "Conexão Encerrada")"},
                                 "DLLQ7_EncerraDriver"};
    return program;
}

const Program &kesta()
{
    static const Program program{KESTA_PATH, "Kesta", "libDllmarv3.so",
                                 "click Button1", {R"(box none "Kesta" "Comando OK!")"},
                                 "click Button2", {R"(box none "Kesta" "Comando OK!")"},
                                 "FinalizaDLL"};
    return program;
}

// What each kind's stop box says about the fault, as a pattern.
QString described(const QString &kind)
{
    if (kind == "read")
        return "Violação de acesso no endereço %1 no módulo '%2' durante %3\\. Leitura do endereço "
               "[0-9A-F]+";
    if (kind == "write")
        return "Violação de acesso no endereço %1 no módulo '%2' durante %3\\. Escrita do endereço "
               "[0-9A-F]+";
    if (kind == "stack")
        return "Estouro de pilha no endereço %1 no módulo '%2' durante %3";
    if (kind == "divide")
        return "Divisão por zero no endereço %1 no módulo '%2' durante %3";
    return "Instrução inválida no endereço %1 no módulo '%2' durante %3";
}

QString stopBox(const Program &program, const QString &kind, const QString &function)
{
    return "^box critical \"" + QRegularExpression::escape(program.title) + "\" \"" +
           described(kind).arg("[0-9A-F]+", QRegularExpression::escape(program.library),
                               function) +
           "\\.\"$";
}

// The journal without the arguments: function and result, one call a line.
QStringList callsAndResults(const QStringList &journal)
{
    static const QRegularExpression call(R"(^(\w+)\(.*\) = (\S+)( \(scripted\))?$)");
    QStringList out;
    for (const QString &line : journal) {
        const auto match = call.match(line);
        out << (match.hasMatch() ? match.captured(1) + " = " + match.captured(2) : "unparsed: " + line);
    }
    return out;
}

// One click that faults, as the user sees it and as the journal has it.
struct FaultingClick {
    QString click;
    QString kind;
    QString function;  // exported name
};

struct FaultRun {
    const char *name;
    const Program &(*program)();
    QString setting;  // VIRTUAL_PRINTER_FAULT
    std::vector<FaultingClick> clicks;
    bool connectFirst = true;  // false: the connect is among the faulting clicks
    friend void PrintTo(const FaultRun &row, std::ostream *os) { *os << row.name; }
};

// Connect, the faulting clicks, disconnect: every fault shows its stop box,
// the step ends at the faulting call, and the disconnect still reaches the
// driver and shows its box.
void expectEachFaultCaughtAndTheWindowCarriesOn(const FaultRun &row)
{
    const Program &program = row.program();
    QStringList script;
    const QStringList before = row.connectFirst ? program.connected : QStringList();
    const QStringList &after = program.disconnected;
    if (row.connectFirst)
        script << program.connect;
    for (const FaultingClick &click : row.clicks)
        script << click.click;
    script << program.disconnect << "quit";

    ProgramRun run(program.path);
    run.env("VIRTUAL_PRINTER_FAULT", row.setting);
    const Outcome outcome = run.run(script);
    expectCleanEnd(outcome);

    const QString log = outcome.log.join('\n');
    ASSERT_EQ(outcome.log.size(), before.size() + row.clicks.size() + after.size())
        << log.toStdString();
    EXPECT_EQ(outcome.log.mid(0, before.size()), before) << log.toStdString();
    for (std::size_t i = 0; i < row.clicks.size(); ++i) {
        const QString &line = outcome.log[before.size() + int(i)];
        const QString pattern = stopBox(program, row.clicks[i].kind, row.clicks[i].function);
        EXPECT_TRUE(QRegularExpression(pattern).match(line).hasMatch())
            << line.toStdString() << "\ndoes not match\n" << pattern.toStdString();
    }
    EXPECT_EQ(outcome.log.mid(before.size() + row.clicks.size()), after)
        << log.toStdString();

    QStringList faults;
    for (const FaultingClick &click : row.clicks)
        faults << click.function + " = fault";
    const QStringList calls = callsAndResults(outcome.journal);
    EXPECT_EQ(lines(matching(calls, "= fault$")), lines(faults));
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_TRUE(calls.last().startsWith(program.lastFunction + " = "))
        << outcome.journal.join('\n').toStdString();
}

class FaultsInsideDriverCalls : public ::testing::TestWithParam<FaultRun> {};

TEST_P(FaultsInsideDriverCalls, EachEndsItsClickInAStopBoxAndANormalCallWorksNext)
{
    expectEachFaultCaughtAndTheWindowCarriesOn(GetParam());
}

// Three clicks in a row on the same faulting call, for each kind.
std::vector<FaultRun> threeInARow()
{
    std::vector<FaultRun> rows;
    static const char *const kinds[] = {"read", "write", "stack", "divide", "illegal"};
    static std::vector<std::string> names;
    names.reserve(20);
    for (const char *kind : kinds) {
        // cupomtef's setting uses the name without the library prefix.
        names.push_back(std::string("cupomtef_") + kind);
        const FaultingClick q7{"click Button3", kind, "DLLQ7_ExecutaComando"};
        rows.push_back({names.back().c_str(), &cupomtef, QString("ExecutaComando:") + kind,
                        {q7, q7, q7}});
        names.push_back(std::string("kesta_") + kind);
        const FaultingClick marv3{"click Button8", kind, "VendaItem"};
        rows.push_back({names.back().c_str(), &kesta, QString("VendaItem:") + kind,
                        {marv3, marv3, marv3}});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(ThreeInARow, FaultsInsideDriverCalls, ::testing::ValuesIn(threeInARow()),
                         [](const auto &info) { return std::string(info.param.name); });

// Different kinds one after another, a stack overflow twice among them.
INSTANTIATE_TEST_SUITE_P(
    Mixed, FaultsInsideDriverCalls,
    ::testing::Values(
        FaultRun{"cupomtef",
                 &cupomtef,
                 "DLLQ7_IniciaDriver:illegal, LimpaParams:stack",
                 {{"click Button1", "illegal", "DLLQ7_IniciaDriver"},
                  {"click Button3", "stack", "DLLQ7_LimpaParams"},
                  {"click Button1", "illegal", "DLLQ7_IniciaDriver"},
                  {"click Button4", "stack", "DLLQ7_LimpaParams"}},
                 false},
        FaultRun{"kesta",
                 &kesta,
                 "VendaItem:stack,Pagamento:divide,FechaCupom:illegal,CargaAliquota:write",
                 {{"click Button8", "stack", "VendaItem"},
                  {"click Button7", "divide", "Pagamento"},
                  {"click Button6", "illegal", "FechaCupom"},
                  {"click Button10", "write", "CargaAliquota"},
                  {"click Button8", "stack", "VendaItem"}}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
