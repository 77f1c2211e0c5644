// Makes the ready-made states by driving the stand-in printer through its
// own commands, each session with the clock it needs, so that every state
// is one the printer itself wrote in its current format.
//
//   make-ready-states <folder>   writes <folder>/<name>.state for each
//
// The clocks are fixed dates in the past: the states are the same on every
// build, and a printer restored from one on a later date sees its days as
// earlier ones, never a clock set back.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "files.h"
#include "marv3face.h"
#include "paths.h"
#include "runtime.h"
#include "settings.h"
#include "snapshots.h"

namespace {

using marv3::Marv3Face;

std::filesystem::path pathOf(const std::string &utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "make-ready-states: %s\n", what.c_str());
    std::exit(1);
}

// The printer switched on at `clock` for one session of commands.
class Session {
public:
    Session(const std::string &statePath, const char *clock, int reductionLimit)
        : m_runtime(settings(statePath, clock, reductionLimit)), m_face(m_runtime)
    {
        expect("InicializaDLL", m_face.inicializaDLL("COM1"), DLLMARV3_OK);
    }
    Marv3Face &face() { return m_face; }
    void expect(const char *what, int code, int wanted)
    {
        if (code != wanted)
            fail(std::string(what) + " answered " + std::to_string(code) + ", not " +
                 std::to_string(wanted));
    }
    void accepted(const char *what, int code) { expect(what, code, DLLMARV3_ACCEPTED); }

private:
    static vprinter::Settings settings(const std::string &statePath, const char *clock,
                                       int reductionLimit)
    {
        vprinter::Settings settings;
        settings.statePath = statePath;
        settings.clockStart = vprinter::parseDateTime(clock);
        settings.reductionLimit = reductionLimit;
        if (!settings.clockStart)
            fail(std::string("bad clock ") + clock);
        return settings;
    }
    vprinter::Runtime m_runtime;
    Marv3Face m_face;
};

// What a shop loads before its first sale.
void loadTables(Session &s)
{
    s.accepted("CargaAliquota", s.face().cargaAliquota("01", "1800"));
    s.accepted("CargaAliquota", s.face().cargaAliquota("02", "1200"));
    s.accepted("FormaPagamento", s.face().formaPagamento("01", "DINHEIRO"));
    s.accepted("FormaPagamento", s.face().formaPagamento("02", "CARTAO"));
}

void sellTwoItems(Session &s)
{
    s.accepted("VendaItem", s.face().vendaItem("7891000100103", "CAFE 500G", "0001000", "1590",
                                               "01", "UN", "2"));
    s.accepted("VendaItem", s.face().vendaItem("7891000055502", "ACUCAR 1KG", "0002000", "499",
                                               "02", "UN", "2"));
}

void wholeSale(Session &s)
{
    sellTwoItems(s);
    s.accepted("Pagamento", s.face().pagamento("01", "", "3000", "0"));
    s.accepted("FechaCupom", s.face().fechaCupom("OPERADOR"));
}

struct ReadyState {
    const char *name;
    // Sessions in order, each a clock and what is done then.
    std::vector<std::pair<const char *, std::function<void(Session &)>>> sessions;
    int reductionLimit = vprinter::kDefaultReductionLimit;
};

const std::vector<ReadyState> &readyStates()
{
    static const std::vector<ReadyState> states = {
        // Switched on once, nothing loaded, nothing sold.
        {"new-printer", {{"2025-01-06T08:00:00", [](Session &) {}}}},
        // A day of sales whose Z was never made.
        {"day-left-open",
         {{"2025-01-06T09:00:00",
           [](Session &s) {
               loadTables(s);
               wholeSale(s);
               wholeSale(s);
           }}}},
        // Two items sold and part paid when the power went.
        {"coupon-open",
         {{"2025-01-06T09:00:00",
           [](Session &s) {
               loadTables(s);
               wholeSale(s);
               sellTwoItems(s);
               s.accepted("Pagamento", s.face().pagamento("01", "", "1000", "0"));
           }}}},
        // A fiscal memory of three Z reductions, two of them made.
        {"one-z-left",
         {{"2025-01-04T09:00:00",
           [](Session &s) {
               loadTables(s);
               wholeSale(s);
               s.accepted("Relatorio_XZ", s.face().relatorioXZ("1"));
           }},
          {"2025-01-05T09:00:00",
           [](Session &s) {
               wholeSale(s);
               s.accepted("Relatorio_XZ", s.face().relatorioXZ("1"));
           }}},
         3},
    };
    return states;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        fail("usage: make-ready-states <folder>");
    const std::string folder = argv[1];
    // The printer's lock and temporary files stay in a scratch folder of their own.
    const std::string scratch = fiscal::os::joined(folder, ".making");
    std::error_code ignored;
    std::filesystem::remove_all(pathOf(scratch), ignored);
    if (std::string error = fiscal::os::makeFolders(scratch); !error.empty())
        fail("cannot make " + scratch + ": " + error);
    for (const ReadyState &state : readyStates()) {
        if (std::string problem = vprinter::checkSnapshotName(state.name); !problem.empty())
            fail(problem);
        const std::string work = fiscal::os::joined(scratch, std::string(state.name) + ".txt");
        for (const auto &[clock, commands] : state.sessions) {
            Session session(work, clock, state.reductionLimit);
            commands(session);
        }
        std::string text;
        std::string error;
        if (fiscal::os::readFile(work, text, error) != fiscal::os::ReadOutcome::Read)
            fail("the printer wrote no " + work + " " + error);
        const std::string file = fiscal::os::joined(
            folder, std::string(state.name) + std::string(vprinter::kSnapshotExtension));
        if (std::string failed = fiscal::os::replaceFile(file, file + ".tmp", text); !failed.empty())
            fail("cannot write " + file + ": " + failed);
    }
    std::filesystem::remove_all(pathOf(scratch), ignored);
    return 0;
}
