// The conditions pane: the control file read as the drivers read it, and
// written whole (a temporary file renamed over it) so a driver never reads
// half of it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "control.h"

namespace impressora {

using vprinter::Conditions;

// What `text` (the control file's) switches on.
Conditions parseConditions(const std::string &text);
std::string formatConditions(const Conditions &conditions);
// Empty on success, else the reason.
std::string writeConditions(const std::string &controlPath, const Conditions &conditions);

// The control file edited a line at a time, its other lines (comments,
// blanks, scheduled lines) kept as they are. Lines are compared trimmed.
//
// `text` with each of `lines` added at its end, unless the same line is
// there already.
std::string withControlLines(std::string_view text, const std::vector<std::string> &lines);
// `text` without the lines equal to `line`; a bare condition word
// ("paper-out", "slow") removes every line of that condition, scheduled
// or not.
std::string withoutControlLine(std::string_view text, std::string_view line);
// `text` without any condition line (comments and blanks stay).
std::string withoutControlLines(std::string_view text);
// The condition word a control line starts with ("paper-out", "slow", ...).
std::string_view conditionWord(std::string_view line);
// Writes `text` as the whole control file, through a temporary file
// renamed over it; empty on success, else the reason.
std::string writeControlText(const std::string &controlPath, const std::string &text);

// What reading, editing and writing the control file came to.
struct ControlFileEdit {
    enum class Outcome { Written, Unchanged, NotRead, NotWritten };
    Outcome outcome = Outcome::Unchanged;
    std::string why;  // NotRead, NotWritten: why
};
// The control file read (a missing one is empty, one read while a driver
// has it open), edited by `edit` and, when that changed it, written whole.
ControlFileEdit editControlFile(const std::string &controlPath,
                                const std::function<std::string(std::string_view)> &edit);

// The control file's text with its plain switch lines (what
// formatConditions writes) replaced by `conditions`'; every other line
// (scheduled ones, comments) kept where it stands.
std::string withConditions(std::string_view text, const Conditions &conditions);
// `lines` added at the end of the text, each on a line of its own.
std::string withLinesAdded(std::string_view text, const std::vector<std::string> &lines);
// The text without the lines numbered `numbers` (1-based).
std::string withLinesRemoved(std::string_view text, const std::vector<int> &numbers);

// The control file edited as above and written whole; a missing file is an
// empty one. Empty on success, else the reason.
std::string setSwitches(const std::string &controlPath, const Conditions &conditions);
std::string addControlLines(const std::string &controlPath, const std::vector<std::string> &lines);
std::string removeControlLines(const std::string &controlPath, const std::vector<int> &numbers);

}  // namespace impressora
