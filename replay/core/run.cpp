/*
 * Carries out one command: prints a journal's statistics, or replays the journal against a driver.
 * For a replay, run loads the journal and the library, binds the one to the other and asks for
 * consent where needed, and only then makes the first call. A failure on the way, or a refusal, is
 * told on err and gives 2; after that the status is the replay's own.
 */
#include "run.h"

#include <fstream>

#include "files.h"
#include "lasting.h"
#include "driverlibrary.h"
#include "replayer.h"
#include "report.h"
#include "stats.h"

namespace replay {
namespace {

int stats(const Options &options, std::FILE *out, std::FILE *err)
{
    // Read as it goes: a journal may be larger than memory wants to hold.
    std::ifstream in = fiscal::os::inputStream(options.journal);
    if (!in) {
        std::fprintf(err, "driver-replay: cannot read the journal \"%s\"\n", options.journal.c_str());
        return 2;
    }
    fiscal::journal::Stats stats;
    const auto failure =
        fiscal::journal::readJournal(in, [&](fiscal::journal::Call &&call) { stats.add(call); });
    // An unreadable line gives 2 before any figure is printed, so no partial statistics reach out.
    if (failure) {
        std::fprintf(err, "driver-replay: journal \"%s\", line %zu: %s\n", options.journal.c_str(),
                     failure->line, failure->what.c_str());
        return 2;
    }
    printStats(out, stats, options.json);
    return 0;
}

// Against a real printer, the calls it records for good need a yes first.
bool consented(const Journal &journal, const Options &options, Terminal &terminal, std::FILE *err)
{
    std::string listed;
    std::size_t count = 0;
    for (const Planned &planned : journal.calls)
        if (const auto effect = lastingEffect(planned.call.entry)) {
            const auto &call = planned.call;
            ++count;
            listed += "  line " + std::to_string(call.line) + ": " + shownCall(call.entry) + ": " +
                      std::string(*effect) + "\n";
        }
    // With --yes the list is not printed either.
    if (count == 0 || options.yes)
        return true;
    std::fprintf(err,
                 "driver-replay: \"%s\" is not our virtual printer, and %zu of the journal's calls "
                 "make fiscal records that a real printer keeps for good:\n%s",
                 options.driver.c_str(), count, listed.c_str());
    if (!terminal.present()) {
        std::fprintf(err, "driver-replay: no terminal to ask; give --yes to replay them\n");
        return false;
    }
    const std::string answer = terminal.ask("Replay them? [y/N] ");
    // Only these exact words agree, "sim" and "s" being Portuguese; an empty answer or "Yes"
    // refuses, in keeping with the N of the prompt.
    if (answer == "y" || answer == "Y" || answer == "yes" || answer == "sim" || answer == "s")
        return true;
    std::fprintf(err, "driver-replay: not replayed\n");
    return false;
}

}  // namespace

int run(const Options &options, Terminal &terminal, std::FILE *out, std::FILE *err)
{
    if (options.stats)
        return stats(options, out, err);
    std::string error;
    auto journal = loadJournal(options.journal, error);
    if (!journal) {
        std::fprintf(err, "driver-replay: %s\n", error.c_str());
        return 2;
    }
    const auto library = loadLibrary(options.driver, error);
    if (!library) {
        std::fprintf(err, "driver-replay: the driver \"%s\" cannot be loaded: %s\n",
                     options.driver.c_str(), error.c_str());
        return 2;
    }
    // Every function is looked up before any call is made, so a lacking one cannot stop a replay
    // halfway.
    if (const Planned *lacking = bind(*journal, *library)) {
        std::fprintf(err, "driver-replay: the driver \"%s\" lacks %s, which the journal calls (line %zu)\n",
                     options.driver.c_str(), lacking->function->name, lacking->call.line);
        return 2;
    }
    if (!isStandIn(options.driver) && !consented(*journal, options, terminal, err))
        return 2;
    const auto report = options.json ? jsonReport(out) : textReport(out);
    // library stays in scope until the replay returns, as the bound addresses came from it.
    return replay(*journal, options, *report);
}

}  // namespace replay
