// The virtual printer's settings, read from the environment. A bad setting
// never stops the host: it gets one line on standard error naming it and
// is left out.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "fault.h"
#include "printer.h"

namespace vprinter {

// Codes that the next calls of a function answer instead of the printer.
using Script = std::map<std::string, std::deque<std::int32_t>, std::less<>>;

// One entry of VIRTUAL_PRINTER_FAULT: "<function>[:<kind>]", read when no
// kind is given. The function is its exported name; a prefixed library's
// functions may be named without the prefix ("ExecutaComando" for
// "DLLQ7_ExecutaComando").
struct FaultSetting {
    std::string function;
    FaultKind kind = FaultKind::Read;
    bool operator==(const FaultSetting &) const = default;

    bool names(std::string_view exported) const;
};

// True when `given` names the exported function `exported`: the same name,
// or a prefixed library's function without its prefix ("ExecutaComando" for
// "DLLQ7_ExecutaComando").
bool namesFunction(std::string_view given, std::string_view exported);

// The settings that name a file.
enum class FileSetting { Tape, Journal, State, Control };

struct Settings {
    std::string tapePath;     // VIRTUAL_PRINTER_TAPE; empty: no tape
    std::string journalPath;  // VIRTUAL_PRINTER_JOURNAL; empty: no journal
    bool journalTimes = false;  // VIRTUAL_PRINTER_JOURNAL_TIMES=1
    bool offline = false;     // VIRTUAL_PRINTER_OFFLINE=1
    std::vector<FaultSetting> faults;  // VIRTUAL_PRINTER_FAULT
    Script script;                    // VIRTUAL_PRINTER_SCRIPT
    std::string statePath;            // VIRTUAL_PRINTER_STATE; empty: memory lasts the run
    std::optional<LocalTime> clockStart;  // VIRTUAL_PRINTER_CLOCK; none: the system's clock
    std::string controlPath;          // VIRTUAL_PRINTER_CONTROL; empty: no conditions
    int reductionLimit = kDefaultReductionLimit;  // VIRTUAL_PRINTER_REDUCTIONS: a new printer's
    std::vector<FileSetting> unnamed;  // the file settings the environment left out

    std::string &path(FileSetting file);
};

Settings settingsFromEnvironment();

// Each file in `settings.unnamed` goes into the user's own folder for the
// running program, made when missing; when it cannot be made those files
// stay off and standard error says so once.
void placeUnnamedFiles(Settings &settings);

// "Relatorio_XZ=0,0;CargaAliquota=33,30"; nullopt when malformed.
std::optional<Script> parseScript(std::string_view text);

// One line on standard error about `setting`.
void warn(const char *setting, const std::string &problem);

}  // namespace vprinter
