// The memory pane's saved states as offered: the names listed, the one a
// pick puts in the name field, what to ask before a restore and what the
// last save or restore answered.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "snapshotlist.h"

namespace impressora {

class SnapshotScreen {
public:
    // nullptr: none (a journal alone). The last answer goes with the list.
    void setList(SnapshotList *list);
    bool usable() const { return m_list != nullptr; }

    // Each saved state's line in the list, in order.
    std::vector<std::string> shown() const;
    // The row still selected once the list is shown again; -1: none.
    int kept(int selected) const;
    // A row picked: the name a save would write over too; none past the rows.
    std::optional<std::string> picked(int row) const;

    void save(std::string_view name);
    // What to ask before restoring `row`, which replaces the fiscal memory;
    // none when no saved state is picked (restore() then says so unasked).
    std::optional<std::string> restoreQuestion(int row) const;
    void restore(int row);
    const std::string &answer() const { return m_answer; }

private:
    std::string nameAt(int row) const;

    SnapshotList *m_list = nullptr;
    std::string m_answer;
};

}  // namespace impressora
