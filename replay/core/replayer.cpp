#include "replayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <map>
#include <sstream>
#include <thread>

#include "driverthread.h"
#include "files.h"
#include "quoted.h"

namespace replay {
namespace {

using fiscal::journal::Call;
using fiscal::journal::Param;
using fiscal::journal::Value;

std::string shownText(const std::string &bytes) { return fiscal::quoted(bytes); }

// When the call began, in milliseconds on the recording's own clock.
std::optional<double> startedAt(const Call &call)
{
    if (call.entry.startUs)
        return double(*call.entry.startUs) / 1000.0;
    if (call.entry.timeOfDayMs)
        return double(*call.entry.timeOfDayMs);
    return std::nullopt;
}

// The recorded text of each destination, in argument order.
std::vector<std::optional<std::string>> recordedOut(const Call &call)
{
    std::vector<std::optional<std::string>> out;
    const auto *function = fiscal::journal::faceOf(call.entry.function)->find(call.entry.function);
    for (std::size_t i = 0; i < function->params.size(); ++i) {
        if (function->params[i] != Param::OutBuffer || call.entry.args[i].kind == Value::Kind::Null)
            continue;
        const Value &value = call.entry.args[i];
        out.push_back(value.kind == Value::Kind::Text ? std::optional(value.bytes) : std::nullopt);
    }
    return out;
}

}  // namespace

std::optional<Journal> loadJournal(const std::string &path, std::string &error)
{
    std::string content;
    if (!readFile(path, content)) {
        error = "cannot read the journal \"" + path + "\"";
        return std::nullopt;
    }
    Journal journal;
    std::istringstream in(content);
    std::string problem;
    std::size_t problemLine = 0;
    const auto failure = fiscal::journal::readJournal(in, [&](Call &&call) {
        if (!problem.empty())
            return;
        const fiscal::journal::Face *face = fiscal::journal::faceOf(call.entry.function);
        if (face == nullptr) {
            problem = call.entry.function + " is no function of either driver face";
        } else if (journal.face && face != journal.face) {
            problem = call.entry.function + " is a " + face->name + " function in a " +
                      journal.face->name + " journal";
        } else {
            journal.face = face;
            std::string why;
            if (!prepare(*face->find(call.entry.function), call.entry.args, face->outBufferSize, why))
                problem = why;
        }
        if (!problem.empty()) {
            problemLine = call.line;
            return;
        }
        journal.calls.push_back(std::move(call));
    });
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
    std::stable_sort(journal.calls.begin(), journal.calls.end(), [](const Call &a, const Call &b) {
        return (a.startLine ? a.startLine : a.line) < (b.startLine ? b.startLine : b.line);
    });
    return journal;
}

int replay(const Journal &journal, const Library &library, const Options &options, Report &report)
{
    const fiscal::journal::Face &face = *journal.face;
    Summary summary;
    summary.calls = journal.calls.size();
    // One thread makes every call, as in the programs: drivers tie themselves
    // to the thread that connected.
    fiscal::DriverThread thread;
    std::map<std::int32_t, std::int32_t> handles;  // recorded -> replayed
    std::optional<double> firstRecorded;
    const auto began = std::chrono::steady_clock::now();

    for (const Call &call : journal.calls) {
        const auto &entry = call.entry;
        const fiscal::journal::Function &function = *face.find(entry.function);
        Result result;
        result.number = summary.made + 1;
        result.call = &call;
        result.ignored = std::find(options.ignored.begin(), options.ignored.end(), entry.function) !=
                         options.ignored.end();
        std::string unused;
        result.args = *prepare(function, entry.args, face.outBufferSize, unused);
        // A connection's handle is the driver's to choose: later calls get
        // the one this driver gave.
        if (face.handleTaker == entry.function && !result.args.empty()) {
            const auto found = handles.find(result.args[0].number);
            if (found != handles.end())
                result.args[0].number = found->second;
        }
        if (options.paced) {
            if (const auto at = startedAt(call)) {
                if (!firstRecorded)
                    firstRecorded = *at;
                std::this_thread::sleep_until(
                    began + std::chrono::microseconds(
                                static_cast<long long>((*at - *firstRecorded) * 1000.0)));
            }
        }
        void *address = library.function(function.name);
        auto done = std::make_shared<std::promise<Outcome>>();
        auto outcome = done->get_future();
        auto args = std::make_shared<std::vector<Argument>>(result.args);
        thread.post([done, args, &function, address, &face] {
            done->set_value(invoke(function, address, *args, face.outBufferSize));
        });
        if (options.timeoutMs &&
            outcome.wait_for(std::chrono::milliseconds(*options.timeoutMs)) != std::future_status::ready) {
            result.timedOut = true;
            result.same = false;
            result.differences.push_back("did not return within " +
                                         std::to_string(*options.timeoutMs) + " ms");
            ++summary.made;
            ++summary.different;
            if (!summary.firstDifference) {
                summary.firstDifference = result.number;
                summary.firstDifferenceLine = call.line;
            }
            summary.ended = "call " + std::to_string(result.number) + " did not return";
            report.call(journal, result);
            report.summary(summary);
            std::fflush(nullptr);
            std::_Exit(1);
        }
        result.replayed = outcome.get();
        result.args = *args;
        ++summary.made;

        const Outcome &replayed = result.replayed;
        if (replayed.fault) {
            result.differences.push_back("faulted: " + *replayed.fault);
        } else if (!result.ignored) {
            if (call.outcome == Call::Outcome::Fault) {
                result.differences.push_back("recorded a fault, replayed an answer");
            } else if (call.outcome == Call::Outcome::Running) {
                result.differences.push_back("recorded no answer (the call never returned)");
            } else if (face.handleMaker == entry.function && entry.code >= 0 && replayed.code >= 0) {
                handles[entry.code] = replayed.code;
            } else if (entry.code != replayed.code) {
                result.differences.push_back("answer recorded " + face.decode(entry.function, entry.code) +
                                             ", replayed " + face.decode(entry.function, replayed.code));
            }
            const auto recorded = recordedOut(call);
            for (std::size_t i = 0; i < recorded.size() && i < replayed.written.size(); ++i)
                if (recorded[i] && *recorded[i] != replayed.written[i])
                    result.differences.push_back("out-buffer recorded " + shownText(*recorded[i]) +
                                                 ", replayed " + shownText(replayed.written[i]));
        }
        for (const std::string &problem : replayed.problems)
            if (!problem.empty())
                result.differences.push_back("out-buffer " + problem);
        result.same = result.differences.empty();
        if (result.same) {
            ++summary.same;
        } else {
            ++summary.different;
            if (!summary.firstDifference) {
                summary.firstDifference = result.number;
                summary.firstDifferenceLine = call.line;
            }
        }
        report.call(journal, result);
        if (replayed.fault) {
            summary.ended = "call " + std::to_string(result.number) + " faulted";
            break;
        }
        if (!result.same && options.first) {
            summary.ended = "stopped at the first difference";
            break;
        }
    }
    report.summary(summary);
    return summary.different == 0 ? 0 : 1;
}

}  // namespace replay
