// The conditions pane's list: each line of the control file with what the
// printer made of it (its status file), the lines it has not read yet
// checked here, in Portuguese, one row a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "control.h"

namespace impressora {

// A control line with what the printer made of it: the status file's entry
// when that names the same line (number and text), else checked here
// (unreadable with why, or waiting) and `read` false.
struct ControlLineState {
    vprinter::ControlLineStatus status;
    bool read = false;
};
// The control file's lines (blank ones and comments left out), each so.
std::vector<ControlLineState> controlLineStates(std::string_view controlText,
                                                std::string_view statusText);

// How a row looks: the window gives each its colour.
enum class LineTone { Waiting, Active, Spent, Unreadable, Unread };

struct ControlLineRow {
    int line = 0;          // 1-based, in the control file
    std::string text;      // the line as written, trimmed
    std::string state;     // "aguardando", "ativa", "esgotada", "ilegível", "ainda não lida"
    LineTone tone = LineTone::Unread;
    std::string problem;   // why it cannot be read, else empty
};

// The control file's lines (blank ones and comments left out), each with
// its state from the status file's text when that names the same line, else
// as not yet read (or unreadable, when it cannot be).
std::vector<ControlLineRow> controlLineRows(std::string_view controlText,
                                            std::string_view statusText);
// "Linha 3 ilegível: <why>", one a line, for the rows that cannot be read.
std::string lineProblems(const std::vector<ControlLineRow> &rows);

// What an edit of the control file came to: written (nothing failed), a
// line refused before anything was written, or the file not written.
struct ControlEdit {
    std::string failed;  // empty: written
    bool refused = false;
};

// Why a line typed in the window cannot go into the control file, in the
// printer's own words; empty when it can.
std::string refusedLine(std::string_view line);

}  // namespace impressora
