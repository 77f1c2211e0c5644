// One line of a driver journal, the stand-in's or the tap's, read back:
//   DLLQ7_AdicionaParam(0, "NomeConsumidor", "Teste", 7) = 0
//   VendaItem("0001", ...) = 87 [tape 1024-1180; paper-out; us 1200-1350]
//   LeRegistrador("18", "000012") = 0
//   Relatorio_XZ("1") = fault
//   14:03:05.655 4711 DLLQ7_ExecutaComando(0, "AbreCupomFiscal") ...
//   14:03:07.187 4711 DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = 0 [1532.104 ms]
//   14:03:05.001 4711 tap: no target: ...; its calls answer -2
// The time and process id come only from the tap; "..." marks a call's
// start, before the driver ran; a destination shows as (buffer) there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fiscal::journal {

struct Value {
    enum class Kind { Number, Text, Null, Buffer };
    Kind kind = Kind::Null;
    std::int64_t number = 0;
    std::string bytes;  // a text's bytes as the driver saw them (Windows-1252)

    bool operator==(const Value &) const = default;
};

struct Entry {
    enum class Kind { Start, Return, Fault, Note };
    Kind kind = Kind::Note;
    std::optional<std::int64_t> timeOfDayMs;  // the tap's "HH:MM:SS.mmm"
    std::optional<unsigned long> processId;
    std::string function;
    std::vector<Value> args;
    std::int32_t code = 0;  // Return
    bool scripted = false;  // the stand-in gave a scripted answer
    std::vector<std::string> notes;
    std::optional<double> durationMs;  // the tap's "[x ms]", or the stand-in's "us a-b"
    std::optional<std::int64_t> startUs;  // the stand-in's steady-clock start
    // The stand-in's "tape a-b": the tape file's bytes [a, b) this call printed.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> printed;
    std::string text;  // Note: what the tap said
};

// The note of the call the printer lost its power in: "power-off", or
// "power-off (line N)" when a scheduled control line did it.
bool isPowerOffNote(std::string_view note);

// Reads one line (without its line end); an error says what is wrong.
struct Parsed {
    std::optional<Entry> entry;
    std::string error;
};
Parsed parseEntry(std::string_view line);

// A line read as an index of calls needs it, without copying anything: its
// arguments checked as parseEntry checks them but not kept, its function
// and note views into the line.
struct Glance {
    Entry::Kind kind = Entry::Kind::Note;
    std::optional<std::int64_t> timeOfDayMs;
    std::optional<unsigned long> processId;
    std::string_view function;
    std::int32_t code = 0;
    bool scripted = false;
    std::optional<double> durationMs;
    std::optional<std::int64_t> startUs;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> printed;
    std::string_view text;  // Note: what the tap said
    bool powerOff = false;  // the power went off in this call

    bool operator==(const Glance &) const = default;
};
// The same line as parseEntry takes it, with the same errors.
struct Glanced {
    std::optional<Glance> glance;
    std::string error;
};
Glanced glanceEntry(std::string_view line);
// A parsed line seen as a glance (views into `entry`).
Glance glanceOf(const Entry &entry);

}  // namespace fiscal::journal
