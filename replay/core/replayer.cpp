/*
 * Loads a journal, binds it to a driver and makes its calls again, comparing each result with the
 * record. The order is loadJournal, bind, replay: loading settles the face, the arguments and the
 * order of the calls, and binding fills in the addresses they go through. replay runs replayCalls
 * on a second thread and, when there is a time limit, watches it from the caller's thread. The two
 * share a Progress, whose atomics tell which call is running and since when, and whose mutex
 * guards the summary.
 */
#include "replayer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <map>
#include <sstream>
#include <thread>

#include "faultguard.h"
#include "files.h"
#include "quoted.h"

namespace replay {
namespace {

using fiscal::journal::Call;
using fiscal::faces::Param;
using fiscal::journal::Value;

std::string shownText(const std::string &bytes) { return fiscal::quoted(bytes); }

// When the call began, in milliseconds on the recording's own clock.
std::optional<double> startedAt(const Call &call)
{
    // The finer clock comes first: 2500 microseconds give 2.5 ms. Pacing uses only the distance
    // between two of these times, so the clock's zero does not matter.
    if (call.entry.startUs)
        return double(*call.entry.startUs) / 1000.0;
    if (call.entry.timeOfDayMs)
        return double(*call.entry.timeOfDayMs);
    return std::nullopt;
}

// Where each destination that was written differs from what the journal
// recorded of it (none is recorded at a call's start).
void compareOut(const Planned &planned, const Outcome &replayed, std::vector<std::string> &differences)
{
    // Counts only the buffers passed, while i counts all arguments: after a number and a null
    // buffer, a real buffer in third place is matched with written[0]. This needs one written
    // entry for each non-null out-buffer, in argument order.
    std::size_t written = 0;
    for (std::size_t i = 0; i < planned.args.size(); ++i) {
        if (planned.args[i].param != Param::OutBuffer || planned.args[i].null)
            continue;
        const Value &recorded = planned.call.entry.args[i];
        const std::string &now = replayed.written[written++];
        if (recorded.kind == Value::Kind::Text && recorded.bytes != now)
            differences.push_back("out-buffer recorded " + shownText(recorded.bytes) + ", replayed " +
                                  shownText(now));
    }
}

}  // namespace

std::optional<Journal> loadJournal(const std::string &path, std::string &error)
{
    std::string content;
    std::string why;
    if (fiscal::os::readFile(path, content, why) != fiscal::os::ReadOutcome::Read) {
        error = "cannot read the journal \"" + path + "\"" + (why.empty() ? "" : ": " + why);
        return std::nullopt;
    }
    Journal journal;
    journal.calls.reserve(static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')));
    std::istringstream in(content);
    std::string problem;
    std::size_t problemLine = 0;
    const auto failure = fiscal::journal::readJournal(in, [&](Call &&call) {
        // Calls after the first problem are passed over, so that the first one is reported with
        // its own line.
        if (!problem.empty())
            return;
        const fiscal::faces::Face *face = fiscal::faces::faceOf(call.entry.function);
        if (face == nullptr) {
            problem = call.entry.function + " is no function of either driver face";
        } else if (journal.face && face != journal.face) {
            problem = call.entry.function + " is a " + face->name + " function in a " +
                      journal.face->name + " journal";
        } else {
            // The first call to get here sets the journal's face; later ones can only set the same
            // one again, as another was refused above.
            journal.face = face;
            const fiscal::faces::Function *function = face->find(call.entry.function);
            auto args = prepare(*function, call.entry.args, face->outBufferSize, problem);
            if (args)
                journal.calls.push_back({std::move(call), function, std::move(*args)});
        }
        if (!problem.empty())
            problemLine = call.line;
    });
    // A failure to read is reported ahead of a problem found in a call.
    if (failure) {
        error = "journal \"" + path + "\", line " + std::to_string(failure->line) + ": " +
                failure->what;
        return std::nullopt;
    }
    if (!problem.empty()) {
        error = "journal \"" + path + "\", line " + std::to_string(problemLine) + ": " + problem;
        return std::nullopt;
    }
    if (journal.calls.empty()) {
        error = "journal \"" + path + "\" holds no driver call";
        return std::nullopt;
    }
    // The tap's return lines can come in another order than the starts.
    const auto started = [](const Planned &a, const Planned &b) {
        auto startOf = [](const Call &call) { return call.startLine ? call.startLine : call.line; };
        return startOf(a.call) < startOf(b.call);
    };
    if (!std::is_sorted(journal.calls.begin(), journal.calls.end(), started))
        std::stable_sort(journal.calls.begin(), journal.calls.end(), started);
    return journal;
}

namespace {

// The replay's state between calls, which the watchdog reads while a call
// is running.
struct Progress {
    // Guards summary while both threads run; the atomics are read without it.
    std::mutex mutex;
    Summary summary;
    std::atomic<std::size_t> running{0};  // the call being made, from 1; 0 none
    std::atomic<std::int64_t> since{0};   // when it began, steady nanoseconds
    // Set once replayCalls has returned; it stays false if the thread is ended inside a call.
    std::atomic<bool> done{false};
};

// A steady clock, so a change of the system's time cannot make a call look overdue.
std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The caller holds the progress mutex or has already joined the calls' thread. Only the first
// difference sets the number and line; later ones just add to the count.
void noteDifference(Summary &summary, const Result &result)
{
    ++summary.different;
    if (!summary.firstDifference) {
        summary.firstDifference = result.number;
        summary.firstDifferenceLine = result.call->line;
    }
}

// Every call of the journal, compared as it comes back.
void replayCalls(Journal &journal, const Options &options, Report &report, Progress &progress)
{
    const fiscal::faces::Face &face = *journal.face;
    std::map<std::int32_t, std::int32_t> handles;  // recorded -> replayed
    std::optional<double> firstRecorded;
    const auto began = std::chrono::steady_clock::now();
    // The guard's handlers stay in place for the whole replay.
    const fiscal::FaultGuardScope guard;

    for (std::size_t index = 0; index < journal.calls.size(); ++index) {
        Planned &planned = journal.calls[index];
        const Call &call = planned.call;
        const auto &entry = call.entry;
        Result result;
        result.number = index + 1;
        result.call = &call;
        // An ignored call is still made, and a fault or an out-buffer problem still counts against
        // it.
        result.ignored = std::find(options.ignored.begin(), options.ignored.end(), entry.function) !=
                         options.ignored.end();
        // A connection's handle is the driver's to choose: later calls get
        // the one this driver gave.
        if (face.handleTaker == entry.function && !planned.args.empty()) {
            const auto found = handles.find(planned.args[0].number);
            // A handle with no entry in the map is passed as it was recorded.
            if (found != handles.end())
                planned.args[0].number = found->second;
        }
        if (options.paced) {
            if (const auto at = startedAt(call)) {
                if (!firstRecorded)
                    firstRecorded = *at;
                // Waits are measured from the start of the replay, so one slow call does not push
                // back all the later ones. With a first call at 2.5 ms, one recorded at 12.5 ms
                // waits until 10000 microseconds after the start; a moment already past does not
                // wait.
                std::this_thread::sleep_until(
                    began + std::chrono::microseconds(
                                static_cast<long long>((*at - *firstRecorded) * 1000.0)));
            }
        }
        // The time is stored before the number, and the number with release order, so a watchdog
        // that sees this call's number also sees its starting time.
        progress.since.store(now(), std::memory_order_relaxed);
        progress.running.store(result.number, std::memory_order_release);
        result.replayed = invoke(*planned.function, planned.address, planned.args, face.outBufferSize);
        // Cleared for an answer and a fault alike; a number still here after the thread has ended
        // tells replay that the call never came back.
        progress.running.store(0, std::memory_order_release);

        const Outcome &replayed = result.replayed;
        // A fault leaves no answer to compare, so the comparisons below are skipped.
        if (replayed.fault) {
            result.differences.push_back("faulted: " + *replayed.fault);
        } else if (!result.ignored) {
            if (call.outcome == Call::Outcome::Fault) {
                result.differences.push_back("recorded a fault, replayed an answer");
            } else if (call.outcome == Call::Outcome::Running) {
                result.differences.push_back("recorded no answer (the call never returned)");
            } else if (face.makesHandle(entry.function, entry.code) &&
                       face.makesHandle(entry.function, replayed.code)) {
                // Two handles count as equal whatever their numbers. If 5 was recorded and the
                // driver now gives 2, a later call that takes handle 5 is passed 2.
                handles[entry.code] = replayed.code;
            } else if (entry.code != replayed.code) {
                result.differences.push_back("answer recorded " + face.decode(entry.function, entry.code) +
                                             ", replayed " + face.decode(entry.function, replayed.code));
            }
            compareOut(planned, replayed, result.differences);
        }
        for (const std::string &problem : replayed.problems)
            if (!problem.empty())
                result.differences.push_back("out-buffer " + problem);
        result.same = result.differences.empty();
        {
            // The counts change under one lock, so the watchdog finds made equal to same plus
            // different.
            const std::lock_guard lock(progress.mutex);
            Summary &summary = progress.summary;
            ++summary.made;
            if (result.same)
                ++summary.same;
            else
                noteDifference(summary, result);
            if (replayed.fault)
                summary.ended = "call " + std::to_string(result.number) + " faulted";
            else if (!result.same && options.first)
                summary.ended = "stopped at the first difference";
        }
        report.call(journal, result);
        if (replayed.fault || (!result.same && options.first))
            break;
    }
}

}  // namespace

const Planned *bind(Journal &journal, const Library &library)
{
    // Each name is looked up once: 500 calls of 4 functions ask the library 4 times.
    std::map<std::string_view, void *> addresses;
    for (Planned &planned : journal.calls) {
        auto found = addresses.find(planned.function->name);
        if (found == addresses.end()) {
            const char *name = planned.function->name;
            found = addresses.emplace(name, library.function(name)).first;
        }
        // Calls before this one already have their address, so the journal is left partly bound
        // and is not ready to replay.
        if (found->second == nullptr)
            return &planned;
        planned.address = found->second;
    }
    return nullptr;
}

int replay(Journal &journal, const Options &options, Report &report)
{
    // The calls' thread uses this by reference, so it must be joined, or the process ended, before
    // this function is left.
    Progress progress;
    progress.summary.calls = journal.calls.size();
    // One thread makes every call, as in the programs: drivers tie themselves
    // to the thread that connected; this one can be left behind in a call
    // that never returns.
    std::thread calls([&] {
        replayCalls(journal, options, report, progress);
        progress.done.store(true, std::memory_order_release);
    });
    if (!options.timeoutMs) {
        calls.join();
    } else {
        const std::int64_t limit = std::int64_t(*options.timeoutMs) * 1000000;
        // Looks in a tenth of the limit, so a call is caught within 1.1 times it.
        const auto step = std::chrono::nanoseconds(std::max<std::int64_t>(limit / 10, 1000000));
        while (!progress.done.load(std::memory_order_acquire)) {
            std::this_thread::sleep_for(step);
            const std::size_t running = progress.running.load(std::memory_order_acquire);
            // The second look at running makes sure that the time read in between belongs to the
            // same call and not to one that has just begun.
            if (running == 0 || now() - progress.since.load(std::memory_order_relaxed) < limit ||
                running != progress.running.load(std::memory_order_acquire))
                continue;
            Result result;
            result.number = running;
            result.call = &journal.calls[running - 1].call;
            result.timedOut = true;
            result.same = false;
            result.differences.push_back("did not return within " +
                                         std::to_string(*options.timeoutMs) + " ms");
            const std::lock_guard lock(progress.mutex);
            Summary &summary = progress.summary;
            ++summary.made;
            noteDifference(summary, result);
            summary.ended = "call " + std::to_string(running) + " did not return";
            report.call(journal, result);
            report.summary(summary);
            // _Exit flushes no stdio buffers, so the report must be pushed out first. It also runs
            // no destructors, where destroying the still joinable thread would call
            // std::terminate.
            std::fflush(nullptr);
            std::_Exit(1);
        }
        calls.join();
    }
    // The system can end the calls' thread inside a call without a fault
    // reaching the guard (Wine does so when a stack runs out with no room
    // left to report it): that call is a difference, never a silent end.
    if (const std::size_t running = progress.running.load(); running != 0) {
        Result result;
        result.number = running;
        result.call = &journal.calls[running - 1].call;
        result.same = false;
        result.differences.push_back("ended the replay's thread without returning");
        // The calls' thread has been joined, so no lock is needed here.
        Summary &summary = progress.summary;
        ++summary.made;
        noteDifference(summary, result);
        summary.ended = "call " + std::to_string(running) + " ended the thread";
        report.call(journal, result);
    }
    report.summary(progress.summary);
    return progress.summary.different == 0 ? 0 : 1;
}

}  // namespace replay
