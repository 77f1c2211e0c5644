// One printer as the window sees it: each file followed, each pane's data
// brought up to date when told that something may have changed. The window
// layers only wait for changes (or as long as nextRead() says), call
// refresh() and redraw what it says.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "calls.h"
#include "conditions.h"
#include "controllines.h"
#include "follower.h"
#include "memoryview.h"
#include "printerfolder.h"
#include "shownchanges.h"
#include "snapshotlist.h"
#include "tape.h"

namespace impressora {

// For each power cut at tape byte `offsets[i]` (as Calls::powerCuts gives
// them), the tape lines printed before it; cuts past what `tape` holds are
// left out, and two that fall together are one.
std::vector<std::size_t> linesBeforeCuts(const Tape &tape, const std::vector<std::uint64_t> &offsets);

class Session {
public:
    explicit Session(PrinterFiles files);
    const PrinterFiles &files() const { return m_files; }

    // Reads what changed; says what to show now. While a large file comes
    // in parts the paper and the calls wait for its last part (`more` set),
    // then come with all the parts changed (a restart among them kept).
    Refreshed refresh();
    // A large file has parts left to read.
    bool partsPending() const { return m_tapeFile.more() || m_journalFile.more(); }
    // How long the window may wait, told of no change, before refresh() is
    // due again; none: until the watch sees a change.
    std::optional<std::chrono::milliseconds> nextRead(bool watchNotifies) const;

    const Tape &tape() const { return m_tape; }
    const MemoryView &memory() const { return m_memory; }
    const Calls &calls() const { return m_calls; }
    Calls &calls() { return m_calls; }
    const Conditions &conditions() const { return m_conditions; }
    // Writes the switches into the control file, its other lines kept;
    // empty on success, else the reason.
    std::string setConditions(const Conditions &conditions);

    // The control file's lines with their states (`conditions` in Refreshed).
    const std::vector<ControlLineRow> &controlLines() const { return m_lines; }
    // A line typed or picked: checked (refused), then added to the control file.
    ControlEdit addControlLine(std::string_view line);
    // Takes out the line shown as `row`; refused when the file no longer
    // has it there.
    ControlEdit removeControlLine(const ControlLineRow &row);

    // The saved states beside the state file (`memory` in Refreshed).
    SnapshotList &snapshots() { return m_snapshots; }
    const SnapshotList &snapshots() const { return m_snapshots; }
    // The saved states the window offers: none beside a journal alone.
    SnapshotList *offeredSnapshots() { return m_files.journalOnly() ? nullptr : &m_snapshots; }

    // Where the power went on the paper: for each cut, how many tape lines
    // were printed before it (the mark goes below the last of them).
    std::vector<std::size_t> powerCuts() const;

    // The face the journal's calls are made through ("DllQ7", "Dllmarv3"),
    // for the common lines offered in its function names; Dllmarv3 before
    // any call.
    std::string face() const;

    // The link between paper and calls.
    std::optional<std::size_t> callOfLine(std::size_t tapeLine) const;
    // The tape lines call `index` printed: [first, first + count).
    std::pair<std::size_t, std::size_t> linesOfCall(std::size_t index) const;

private:
    // A file read whole (state, control): true when it reads other than before.
    struct WholeFile {
        std::string text;
        bool missing = true;
        bool read = false;  // read at least once
    };
    static bool readWhole(const std::string &path, WholeFile &file);
    Refreshed read();
    void readTape(Refreshed &refreshed);
    void readJournal(Refreshed &refreshed);
    void readSideBySide(Refreshed &refreshed);
    void showLines();

    PrinterFiles m_files;
    FollowedFile m_tapeFile, m_journalFile;
    Tape m_tape;
    MemoryView m_memory;
    Calls m_calls;
    Conditions m_conditions;
    WholeFile m_state, m_control, m_status;
    std::vector<ControlLineRow> m_lines;
    SnapshotList m_snapshots;
    ShownChanges m_shown;
};

}  // namespace impressora
