/*
 * Writes the results of a replay, and a journal's figures, as lines of text or as JSON Lines.
 * Replay results arrive through the Report interface: call for single results, then summary at the
 * end. TextReport leaves out the calls that came back the same, while JsonReport writes each one
 * it is given. Both build a whole line in a string before printing it to a stream they borrow and
 * do not close. printStats stands apart from them and prints straight from a Stats.
 */
#include "report.h"

#include "cp1252.h"
#include "quoted.h"

namespace replay {
namespace {

using fiscal::journal::Value;

// The switch has no default, so a compiler can warn when a new kind is left out; the empty string
// after it is for a value outside the enumeration.
std::string shownValue(const Value &value)
{
    switch (value.kind) {
    case Value::Kind::Number:
        return std::to_string(value.number);
    case Value::Kind::Text:
        return fiscal::quoted(value.bytes);
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Buffer:
        return "(buffer)";
    }
    return {};
}

// The value as JSON source, ready to be put in a line without more quoting. Text is converted from
// cp1252 to UTF-8 first, because jsonString copies bytes above 0x7F as they are and JSON has to be
// UTF-8.
std::string jsonValue(const Value &value)
{
    switch (value.kind) {
    case Value::Kind::Number:
        return std::to_string(value.number);
    case Value::Kind::Text:
        return jsonString(fiscal::cp1252::toUtf8(value.bytes));
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Buffer:
        return "\"(buffer)\"";
    }
    return {};
}

// Three decimals of a millisecond, so down to one microsecond: 1.5 gives "1.500".
std::string figure(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

// For a person reading: a replay without differences prints only its summary line. The stream must
// outlive the report.
class TextReport final : public Report {
public:
    explicit TextReport(std::FILE *out) : m_out(out) {}

    void call(const Journal &, const Result &result) override
    {
        if (result.same)
            return;
        std::string line = "call " + std::to_string(result.number) + ", line " +
                           std::to_string(result.call->line) + ": " +
                           shownCall(result.call->entry) + ": ";
        // The separator goes before each difference but the first, so two of them read "a; b".
        for (std::size_t i = 0; i < result.differences.size(); ++i)
            line += (i ? "; " : "") + result.differences[i];
        std::fprintf(m_out, "%s\n", line.c_str());
    }

    void summary(const Summary &summary) override
    {
        // made falls short of calls when the replay stopped early, as in "12 of 40 calls made: 11
        // the same, 1 different", followed by the first difference and the reason for stopping.
        std::string line = std::to_string(summary.made) + " of " + std::to_string(summary.calls) +
                           " calls made: " + std::to_string(summary.same) + " the same, " +
                           std::to_string(summary.different) + " different";
        if (summary.firstDifference)
            line += "; first difference: call " + std::to_string(*summary.firstDifference) +
                    ", line " + std::to_string(summary.firstDifferenceLine);
        if (!summary.ended.empty())
            line += "; " + summary.ended;
        std::fprintf(m_out, "%s\n", line.c_str());
    }

private:
    std::FILE *m_out;
};

// For a program reading: one object a line, with the same keys in each call's object whatever its
// outcome. The journal's face must be set, as it is used to decode the answers.
class JsonReport final : public Report {
public:
    explicit JsonReport(std::FILE *out) : m_out(out) {}

    void call(const Journal &journal, const Result &result) override
    {
        const auto &entry = result.call->entry;
        const auto &face = *journal.face;
        std::string line = "{\"call\":" + std::to_string(result.number) +
                           ",\"line\":" + std::to_string(result.call->line) +
                           ",\"function\":" + jsonString(entry.function) + ",\"args\":[";
        for (std::size_t i = 0; i < entry.args.size(); ++i)
            line += (i ? "," : "") + jsonValue(entry.args[i]);
        line += "],\"recorded\":";
        // The recorded side has three shapes: an object with the answer, an object with fault set
        // to true, or null for a call that never returned.
        switch (result.call->outcome) {
        case fiscal::journal::Call::Outcome::Returned:
            line += "{\"answer\":" + std::to_string(entry.code) +
                    ",\"decoded\":" + jsonString(face.decode(entry.function, entry.code)) + "}";
            break;
        case fiscal::journal::Call::Outcome::Fault:
            line += "{\"fault\":true}";
            break;
        case fiscal::journal::Call::Outcome::Running:
            line += "null";
            break;
        }
        line += ",\"replayed\":";
        // The timeout is tested first because the watchdog's Result never had its replayed part
        // filled in, so there is neither a fault nor an answer to show.
        if (result.timedOut)
            line += "{\"timedOut\":true}";
        else if (result.replayed.fault)
            line += "{\"fault\":" + jsonString(*result.replayed.fault) + "}";
        else {
            line += "{\"answer\":" + std::to_string(result.replayed.code) + ",\"decoded\":" +
                    jsonString(face.decode(entry.function, result.replayed.code)) + ",\"out\":[";
            // The bytes the driver wrote are cp1252 like the journal's, and need the same
            // conversion before quoting.
            for (std::size_t i = 0; i < result.replayed.written.size(); ++i)
                line += (i ? "," : "") +
                        jsonString(fiscal::cp1252::toUtf8(result.replayed.written[i]));
            line += "]}";
        }
        line += std::string(",\"ignored\":") + (result.ignored ? "true" : "false") +
                ",\"same\":" + (result.same ? "true" : "false") + ",\"differences\":[";
        for (std::size_t i = 0; i < result.differences.size(); ++i)
            line += (i ? "," : "") + jsonString(result.differences[i]);
        line += "]}";
        std::fprintf(m_out, "%s\n", line.c_str());
    }

    void summary(const Summary &summary) override
    {
        // Wrapped in a "summary" key, so a reader can tell this line from those of the calls.
        // firstDifference and ended are null, not left out, when there is nothing to tell.
        std::string line = "{\"summary\":{\"calls\":" + std::to_string(summary.calls) +
                           ",\"made\":" + std::to_string(summary.made) +
                           ",\"same\":" + std::to_string(summary.same) +
                           ",\"different\":" + std::to_string(summary.different) +
                           ",\"firstDifference\":" +
                           (summary.firstDifference ? std::to_string(*summary.firstDifference)
                                                    : "null") +
                           ",\"ended\":" + (summary.ended.empty() ? "null" : jsonString(summary.ended)) +
                           "}}";
        std::fprintf(m_out, "%s\n", line.c_str());
    }

private:
    std::FILE *m_out;
};

}  // namespace

// Shared by the text report and the list shown before consent is asked, so a change of form shows
// in both.
std::string shownCall(const fiscal::journal::Entry &entry)
{
    std::string text = entry.function + "(";
    for (std::size_t i = 0; i < entry.args.size(); ++i)
        text += (i ? ", " : "") + shownValue(entry.args[i]);
    return text + ")";
}

std::string jsonString(std::string_view utf8)
{
    std::string out = "\"";
    for (const char c : utf8) {
        // Unsigned for the comparison below: where char is signed, a UTF-8 byte such as 0xC3 would
        // be negative and pass for a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // An escape takes six characters and the terminator, which fits in 8.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::unique_ptr<Report> textReport(std::FILE *out) { return std::make_unique<TextReport>(out); }
std::unique_ptr<Report> jsonReport(std::FILE *out) { return std::make_unique<JsonReport>(out); }

// Prints the figures of each function and then the slowest calls. The JSON form has no line for
// the total number of calls, which the text form prints first.
void printStats(std::FILE *out, const fiscal::journal::Stats &stats, bool json)
{
    const auto *face = stats.face();
    auto decoded = [&](const std::string &function, std::int32_t code) {
        // Without a face there is nothing to decode with, so the plain number is shown.
        return face ? face->decode(function, code) : std::to_string(code);
    };
    if (json) {
        for (const auto &f : stats.figures()) {
            std::string line = "{\"function\":" + jsonString(f.function) +
                               ",\"calls\":" + std::to_string(f.calls) +
                               ",\"failures\":" + std::to_string(f.failures) +
                               ",\"faults\":" + std::to_string(f.faults) +
                               ",\"running\":" + std::to_string(f.running) + ",\"answers\":[";
            // The answers are walked as pairs without an index, so a flag tells when a comma is
            // due.
            bool first = true;
            for (const auto &[code, count] : f.answers) {
                line += std::string(first ? "" : ",") + "{\"answer\":" + std::to_string(code) +
                        ",\"decoded\":" + jsonString(decoded(f.function, code)) +
                        ",\"calls\":" + std::to_string(count) + "}";
                first = false;
            }
            line += "],\"timed\":" + std::to_string(f.timed);
            // With no timed call the duration keys are left out altogether, so a reader must look
            // at "timed" before asking for them.
            if (f.timed)
                line += ",\"shortestMs\":" + figure(f.shortest) + ",\"medianMs\":" + figure(f.median) +
                        ",\"p95Ms\":" + figure(f.p95) + ",\"longestMs\":" + figure(f.longest) +
                        ",\"totalMs\":" + figure(f.total);
            std::fprintf(out, "%s}\n", line.c_str());
        }
        // The "slow" key sets these lines apart from the functions' objects above.
        for (const auto &slow : stats.slowest())
            std::fprintf(out, "{\"slow\":{\"line\":%zu,\"function\":%s,\"ms\":%s}}\n", slow.line,
                         jsonString(slow.function).c_str(), figure(slow.ms).c_str());
        return;
    }
    std::fprintf(out, "%zu calls\n", stats.calls());
    for (const auto &f : stats.figures()) {
        std::fprintf(out, "\n%s: %zu calls, %zu failed", f.function.c_str(), f.calls, f.failures);
        // Faults and calls that never returned are named only when there are some.
        if (f.faults)
            std::fprintf(out, ", %zu faulted", f.faults);
        if (f.running)
            std::fprintf(out, ", %zu never returned", f.running);
        std::fprintf(out, "\n");
        for (const auto &[code, count] : f.answers)
            std::fprintf(out, "  %zu x %s\n", count, decoded(f.function, code).c_str());
        if (f.timed)
            std::fprintf(out, "  ms: shortest %s, median %s, 95%% %s, longest %s, total %s (%zu timed)\n",
                         figure(f.shortest).c_str(), figure(f.median).c_str(), figure(f.p95).c_str(),
                         figure(f.longest).c_str(), figure(f.total).c_str(), f.timed);
        else
            std::fprintf(out, "  no durations in the journal\n");
    }
    const auto slowest = stats.slowest();
    // The heading is printed only when there is a call to list under it.
    if (!slowest.empty()) {
        std::fprintf(out, "\nslowest calls:\n");
        for (const auto &slow : slowest)
            std::fprintf(out, "  line %zu: %s %s ms\n", slow.line, slow.function.c_str(),
                         figure(slow.ms).c_str());
    }
}

}  // namespace replay
