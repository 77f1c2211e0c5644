// Named copies of a printer's state file, saved and restored whole while
// other programs may be calling the printer: both take the printer's lock.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vprinter {

// The ready-made states' folder beside the programs, and a snapshot's file
// name after its name.
inline constexpr std::string_view kShippedStatesFolder = "states";
inline constexpr std::string_view kSnapshotExtension = ".state";

// A named copy of a printer's state file. The user's are "<name>.state" in the folder
// "snapshots" beside the state file; ready-made ones ship with the programs.
struct SnapshotPlaces {
    std::string user;     // "<folder of the state file>/snapshots"
    std::string shipped;  // the ready-made states' folder found beside the running program
                          // (empty when there is none)
};
SnapshotPlaces snapshotPlaces(const std::string &statePath);

struct SnapshotEntry {
    std::string name;
    bool shipped = false;
    std::string path;
};
// Every snapshot, the user's first (by name), then the ready-made ones not shadowed by a
// user's of the same name.
std::vector<SnapshotEntry> listSnapshots(const SnapshotPlaces &places);

// Empty when `name` may name a snapshot (1 to 64 of [A-Za-z0-9._-], not starting with '.'),
// else why not. Names Windows keeps for its devices (CON, NUL, COM1...) are refused too,
// as their files would not be files there.
std::string checkSnapshotName(std::string_view name);

// Each returns empty on success, else the reason in words; on failure nothing changed.
// Save: the state file as it stands (read under the printer's lock) into the user's folder.
std::string saveSnapshot(const std::string &statePath, const SnapshotPlaces &places,
                         std::string_view name);
// Restore: the named snapshot (the user's, else a ready-made one) is read and checked with the
// state file's own reader first (refused with that reader's reason, the state file left byte
// for byte), then replaces the state file under the printer's lock.
std::string restoreSnapshot(const std::string &statePath, const SnapshotPlaces &places,
                            std::string_view name);

}  // namespace vprinter
