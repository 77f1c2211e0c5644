/*
 * Turns the argument list into an Options, or into a message saying why it cannot. parseOptions
 * goes over the arguments once, left to right, and stops at the first one it refuses. What must be
 * present is checked only after the loop, so options and journal can come in any order.
 */
#include "options.h"

#include <charconv>

namespace replay {

const char *const kUsage =
    "usage: driver-replay JOURNAL --driver LIBRARY [--first] [--ignore FUNCTION]...\n"
    "                     [--paced] [--timeout MS] [--json] [--yes]\n"
    "       driver-replay --stats JOURNAL\n"
    "Makes a driver journal's calls again against LIBRARY (by its full path) and\n"
    "compares each answer and out-buffer with the recorded one. Exit 0: all the\n"
    "same; 1: some differ (or a call faulted or did not return); 2: cannot run.\n";

ParsedOptions parseOptions(const std::vector<std::string> &args)
{
    Options options;
    auto fail = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option: in "--driver --json" the path is "--json". False when no
        // argument is left.
        auto value = [&](std::string &into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            return {std::nullopt, {}, true};
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--first") {
            options.first = true;
        } else if (arg == "--paced") {
            options.paced = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--yes") {
            options.yes = true;
        } else if (arg == "--driver") {
            if (!value(options.driver) || options.driver.empty())
                return fail("--driver needs a library's path");
        } else if (arg == "--ignore") {
            if (!value(text) || text.empty())
                return fail("--ignore needs a function's name");
            options.ignored.push_back(text);
        } else if (arg == "--timeout") {
            long ms = 0;
            if (!value(text))
                return fail("--timeout needs milliseconds");
            // The whole text must be the number: "50ms" parses as 50 but leaves end at the m, so
            // it is refused.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
            if (error != std::errc{} || end != text.data() + text.size() || ms <= 0)
                return fail("--timeout needs a number of milliseconds above 0, not \"" + text + "\"");
            options.timeoutMs = ms;
        } else if (arg.starts_with("-") && arg != "-") {
            // A lone "-" passes this test and is taken as the journal's name.
            return fail("unknown option " + arg);
        } else if (options.journal.empty()) {
            options.journal = arg;
        } else {
            return fail("one journal only (\"" + options.journal + "\", then \"" + arg + "\")");
        }
    }
    if (options.journal.empty())
        return fail("no journal given");
    // With --stats the journal is only read, so no driver is needed.
    if (!options.stats && options.driver.empty())
        return fail("no driver given (--driver LIBRARY)");
    return {options, {}};
}

}  // namespace replay
