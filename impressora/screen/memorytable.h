// The fiscal memory pane's table: what each cell of the memory's rows
// shows, how deep a label stands in and which rows the last change moved,
// for either window layer to draw as it draws.
#pragma once

#include <cstddef>
#include <string>

#include "memoryview.h"

namespace impressora {

enum class MemoryColumn { Label, Value };
// How a row looks: the design gives each its colour.
enum class MemoryTone { Plain, Changed };

class MemoryTable {
public:
    // nullptr: none.
    void setMemory(const MemoryView *memory) { m_memory = memory; }
    std::size_t rowCount() const { return m_memory == nullptr ? 0 : m_memory->rows().size(); }
    // The cell's text (a label without its indent); "" past the rows.
    std::string text(std::size_t row, MemoryColumn column) const;
    // How many steps the cell stands in: a nested row's label by its depth.
    int indent(std::size_t row, MemoryColumn column) const;
    MemoryTone tone(std::size_t row) const;
    // Why the state file cannot be read, else "".
    std::string problem() const { return m_memory == nullptr ? std::string() : m_memory->problem(); }

private:
    const MemoryRow *at(std::size_t row) const;

    const MemoryView *m_memory = nullptr;
};

}  // namespace impressora
