/*
 * Looks up cells in a borrowed MemoryView on request; text, indent and tone go through at(), so a
 * row past the end gives an empty, unindented, plain cell.
 */
#include "memorytable.h"

namespace impressora {

const MemoryRow *MemoryTable::at(std::size_t row) const
{
    // rowCount() is 0 without a memory, so the pointer is followed only when set.
    return row < rowCount() ? &m_memory->rows()[row] : nullptr;
}

std::string MemoryTable::text(std::size_t row, MemoryColumn column) const
{
    const MemoryRow *shown = at(row);
    if (shown == nullptr)
        return {};
    return column == MemoryColumn::Label ? shown->label : shown->value;
}

int MemoryTable::indent(std::size_t row, MemoryColumn column) const
{
    const MemoryRow *shown = at(row);
    return shown != nullptr && column == MemoryColumn::Label ? shown->depth : 0;
}

MemoryTone MemoryTable::tone(std::size_t row) const
{
    const MemoryRow *shown = at(row);
    return shown != nullptr && shown->changed ? MemoryTone::Changed : MemoryTone::Plain;
}

}  // namespace impressora
