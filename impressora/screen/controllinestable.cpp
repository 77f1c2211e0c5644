/*
 * Answers a view's questions about single rows of a borrowed vector of control lines, which must
 * stay alive while it is set here. Text, tip and tone go through row(), whose bounds check turns a
 * missing list or a row past the end into a null pointer.
 */
#include "controllinestable.h"

namespace impressora {

std::string lineCell(const ControlLineRow &row, LineColumn column)
{
    switch (column) {
    case LineColumn::Number: return std::to_string(row.line);
    case LineColumn::Text: return row.text;
    case LineColumn::State: return row.state;
    }
    return {};
}

const std::vector<ControlLineRow> &ControlLinesTable::rows() const
{
    // Static because a reference to it is returned.
    static const std::vector<ControlLineRow> none;
    return m_lines == nullptr ? none : *m_lines;
}

const ControlLineRow *ControlLinesTable::row(std::size_t row) const
{
    // rowCount() is 0 without a list, so m_lines is followed only when set.
    return row < rowCount() ? &(*m_lines)[row] : nullptr;
}

std::string ControlLinesTable::text(std::size_t row, LineColumn column) const
{
    const ControlLineRow *shown = this->row(row);
    return shown == nullptr ? std::string() : lineCell(*shown, column);
}

std::string ControlLinesTable::tip(std::size_t row) const
{
    const ControlLineRow *shown = this->row(row);
    if (shown == nullptr)
        return {};
    return shown->problem.empty() ? shown->text : shown->problem;
}

LineTone ControlLinesTable::tone(std::size_t row) const
{
    const ControlLineRow *shown = this->row(row);
    return shown == nullptr ? LineTone::Unread : shown->tone;
}

int ControlLinesTable::kept(int selected) const
{
    // With three rows, 2 stays selected and 3 becomes -1.
    return selected >= 0 && std::size_t(selected) < rowCount() ? selected : -1;
}

}  // namespace impressora
