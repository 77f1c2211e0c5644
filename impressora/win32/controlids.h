// The control IDs of the virtual printer's window, for its code and for the
// tests that drive it from outside.
#pragma once

namespace impressora::win32 {

enum ControlId : int {
    kPaperView = 1001,
    kPaperStatus,
    kMemoryTable,
    kMemoryProblem,
    kFunctionLabel,
    kFunctionFilter,
    kFailuresOnly,
    kCallsTable,
    kSummaryLabel,
    kSummaryTable,
    kSlowLabel,
    kSlowField,
    kSlowSpin,
    kConditionsNote,
    kLinesTable,
    kLineField,
    kAddLine,
    kRemoveLine,
    kCommonLines,
    kSnapshotLabel,
    kSnapshotName,
    kSaveSnapshot,
    kSnapshotList,
    kRestoreSnapshot,
    kSnapshotAnswer,
    kFirstSwitch = 1100,  // one a switch, in design order
    kFirstPane = 1200,    // one group box a pane, in design order
    kFirstCommand = 2000, // menu commands: kFirstCommand + design::Command
};

}  // namespace impressora::win32
