// A journal read as calls: the tap's start and return lines of one call
// joined (by process), the stand-in's one line a call taken as it is. Fed a
// line at a time, so a large journal or one still growing reads with memory
// for the calls in flight only.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entry.h"

namespace fiscal::journal {

struct Call {
    enum class Outcome { Returned, Fault, Running };
    Outcome outcome = Outcome::Returned;
    std::size_t line = 0;       // the line with its answer, else its start
    std::size_t startLine = 0;  // the tap's start line; 0 when there is none
    Entry entry;                // arguments as returned (out-buffers after the call)
};

// A call as a glance (views into the line just fed, or into the reader's
// copy of a start line), valid until the reader is fed again.
struct CallGlance {
    Call::Outcome outcome = Call::Outcome::Returned;
    std::size_t line = 0;
    std::size_t startLine = 0;
    Glance glance;
};
CallGlance glanceOf(const Call &call);

// A line as a Reader takes it: a byte-order mark dropped from the journal's
// first line (an editor can add one), a Windows line end from any line.
std::string_view journalLine(std::string_view line, bool first);

struct ReadError {
    std::size_t line = 0;
    std::string what;
};

class Reader {
public:
    using OnCall = std::function<void(Call &&)>;
    explicit Reader(OnCall onCall) : m_onCall(std::move(onCall)) {}
    // Hands each call as a glance: nothing of a returned call is copied.
    using OnGlance = std::function<void(const CallGlance &)>;
    explicit Reader(OnGlance onGlance) : m_onGlance(std::move(onGlance)) {}

    // One complete line, without its line end; false with error() set when
    // it cannot be read.
    bool feed(std::string_view line);
    // The same, `glanced` being glanceEntry(journalLine(line, first)) made
    // beforehand (on another thread: GlanceAhead); for a reader handing glances.
    bool feed(std::string_view line, Glanced &&glanced);
    // The end of the journal: calls that started and never returned come out
    // as running, in the order they started.
    void finish();
    // The calls started and not returned yet, in the order they started, as
    // finish() would hand them; the journal reads on.
    std::vector<Call> running() const;
    std::size_t runningCount() const;

    std::size_t lines() const { return m_line; }
    const ReadError &error() const { return m_error; }
    // Notes the tap wrote (why a target cannot serve, ...), with their lines.
    const std::vector<std::pair<std::size_t, std::string>> &notes() const { return m_notes; }

private:
    // A started call: its line kept, read in full only when asked for.
    struct Pending {
        std::size_t line;
        std::optional<std::int64_t> timeOfDayMs;
        std::string function;
        std::string text;
    };
    template <class Read>
    bool took(std::string_view line, Read &entry);
    // The start of `function` by `processId`, taken from the calls in flight.
    std::optional<Pending> started(unsigned long processId, std::string_view function);
    Call runningCall(const Pending &pending) const;

    OnCall m_onCall;
    OnGlance m_onGlance;
    std::size_t m_line = 0;
    ReadError m_error;
    std::vector<std::pair<std::size_t, std::string>> m_notes;
    std::map<unsigned long, std::vector<Pending>> m_running;  // by process
};

// Reads a whole journal; a last line without its line end is an error (the
// journal was cut while being written).
std::optional<ReadError> readJournal(std::istream &in, const Reader::OnCall &onCall,
                                     std::vector<std::pair<std::size_t, std::string>> *notes = nullptr);

}  // namespace fiscal::journal
