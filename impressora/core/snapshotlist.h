// The memory pane's saved states: the snapshots beside the printer's state
// file (the user's, then the ready-made ones) listed by name, and what a
// save or a restore answers, in Portuguese.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace impressora {

struct SnapshotRow {
    std::string name;   // as saved and restored
    std::string shown;  // the name, a ready-made one marked
    bool shipped = false;
};

struct SnapshotAnswer {
    bool done = false;
    std::string text;  // what happened, or why not
};

class SnapshotList {
public:
    // `statePath` empty: a printer that keeps no state (nothing to list).
    explicit SnapshotList(std::string statePath = {});

    // Reads the folders again; true when the list changed.
    bool reload();
    const std::vector<SnapshotRow> &rows() const { return m_rows; }

    SnapshotAnswer save(std::string_view name);
    // What to ask before restoring `name`, which replaces the fiscal memory.
    std::string restoreQuestion(std::string_view name) const;
    SnapshotAnswer restore(std::string_view name);

private:
    std::string m_statePath;
    std::vector<SnapshotRow> m_rows;
};

}  // namespace impressora
