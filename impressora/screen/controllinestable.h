// The conditions pane's table of control lines: each cell's text, each
// row's tip and tone, for either window layer to draw as it draws.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "controllines.h"

namespace impressora {

enum class LineColumn { Number, Text, State };
// What a control line's row shows in `column`.
std::string lineCell(const ControlLineRow &row, LineColumn column);

class ControlLinesTable {
public:
    // nullptr: none.
    void setLines(const std::vector<ControlLineRow> *lines) { m_lines = lines; }
    std::size_t rowCount() const { return m_lines == nullptr ? 0 : m_lines->size(); }
    // Every row (none: empty).
    const std::vector<ControlLineRow> &rows() const;
    // nullptr past the rows.
    const ControlLineRow *row(std::size_t row) const;
    // "" past the rows.
    std::string text(std::size_t row, LineColumn column) const;
    // Why the line cannot be read, else the line whole.
    std::string tip(std::size_t row) const;
    LineTone tone(std::size_t row) const;
    // The row still selected once the lines are shown again; -1: none.
    int kept(int selected) const;

private:
    const std::vector<ControlLineRow> *m_lines = nullptr;
};

}  // namespace impressora
