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

namespace vprinter {

// Codes that the next calls of a function answer instead of the printer.
using Script = std::map<std::string, std::deque<std::int32_t>, std::less<>>;

struct Settings {
    std::string tapePath;     // VIRTUAL_PRINTER_TAPE; empty: no tape
    std::string journalPath;  // VIRTUAL_PRINTER_JOURNAL; empty: no journal
    bool offline = false;     // VIRTUAL_PRINTER_OFFLINE=1
    std::vector<std::string> faults;  // VIRTUAL_PRINTER_FAULT
    Script script;                    // VIRTUAL_PRINTER_SCRIPT
    std::string statePath;            // VIRTUAL_PRINTER_STATE; empty: memory lasts the run
    std::optional<LocalTime> clockStart;  // VIRTUAL_PRINTER_CLOCK; none: the system's clock
    std::string controlPath;          // VIRTUAL_PRINTER_CONTROL; empty: no conditions
};

Settings settingsFromEnvironment();

// "Relatorio_XZ=0,0;CargaAliquota=33,30"; nullopt when malformed.
std::optional<Script> parseScript(std::string_view text);

// One line on standard error about `setting`.
void warn(const char *setting, const std::string &problem);

}  // namespace vprinter
