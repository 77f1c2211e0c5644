// A journal's calls made again against a driver, each answer and
// out-buffer compared with the recorded one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "faces.h"
#include "invoke.h"
#include "driverlibrary.h"
#include "options.h"
#include "reader.h"

namespace replay {

// One recorded call, ready to make again.
struct Planned {
    fiscal::journal::Call call;
    const fiscal::faces::Function *function = nullptr;
    std::vector<Argument> args;  // as they will be passed
    void *address = nullptr;     // the function in the driver, once bound
};

// A journal ready to replay: its calls in the order they started, all of
// one face, each with arguments that fit its function.
struct Journal {
    const fiscal::faces::Face *face = nullptr;
    std::vector<Planned> calls;
};

// Null with a reason naming the line when the journal cannot be replayed.
std::optional<Journal> loadJournal(const std::string &path, std::string &error);

// Finds each function the journal calls in `library`, once a function; the
// first call whose function it lacks, or null when it has them all.
const Planned *bind(Journal &journal, const Library &library);

struct Result {
    std::size_t number = 0;  // 1, 2, ... in replay order
    const fiscal::journal::Call *call = nullptr;
    Outcome replayed;
    bool ignored = false;
    bool timedOut = false;
    bool same = true;
    std::vector<std::string> differences;  // what differs, in words
};

struct Summary {
    std::size_t calls = 0;  // in the journal
    std::size_t made = 0;
    std::size_t same = 0;
    std::size_t different = 0;
    std::optional<std::size_t> firstDifference;  // its number
    std::size_t firstDifferenceLine = 0;
    std::string ended;  // why the replay stopped early, if it did
};

class Report {
public:
    virtual ~Report() = default;
    virtual void call(const Journal &journal, const Result &result) = 0;
    virtual void summary(const Summary &summary) = 0;
};

// Makes the calls of a bound journal, all on one thread of their own; returns the exit status
// (0 all the same, 1 otherwise). A call that does not return within the
// time limit ends the process after the report: its thread cannot be
// taken back.
// The calls' arguments are used up as they are passed.
int replay(Journal &journal, const Options &options, Report &report);

}  // namespace replay
