// What `status` tells of a printer: its fiscal memory, its control lines
// with their state, its last document and its files; as text, or as one
// JSON object whose members are listed in the README.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "control.h"
#include "memoryview.h"
#include "printer.h"
#include "printerchoice.h"
#include "printerfolder.h"

namespace vpcli {

struct LastDocument {
    std::size_t number = 0;  // 1 is the tape's first document
    std::string title;
    std::vector<std::string> lines;
};

struct PrinterStatus {
    impressora::PrinterFiles files;
    std::string controlStatus;  // the printer's status file beside the control file
    // The memory: missing (a new printer), read, or unreadable (why).
    bool memoryMissing = true;
    std::optional<vprinter::FiscalMemory> memory;
    std::string memoryProblem;
    std::vector<impressora::MemoryRow> memoryRows;  // as the window words it
    // The control file's lines; `conditionsSeen` when their states are the
    // printer's (its status file tells of these very lines), else each is
    // waiting for the printer to read it, or unreadable.
    std::vector<vprinter::ControlLineStatus> conditions;
    bool conditionsSeen = false;
    std::size_t calls = 0;       // calls the journal holds, returned
    std::size_t running = 0;     // calls begun and not returned
    std::size_t documents = 0;   // on the tape
    std::optional<LastDocument> last;
    // Files that are there and cannot be read, in words.
    std::vector<std::string> problems;
};

PrinterStatus readStatus(const impressora::PrinterFiles &files);

// The control lines of `controlText` against the printer's status file's
// `statusText` (empty: none).
std::vector<vprinter::ControlLineStatus> controlLines(const std::string &controlText,
                                                      const std::string &statusText, bool &seen);

std::string statusText(const PrinterStatus &status);
std::string statusJson(const PrinterStatus &status);

}  // namespace vpcli
