// Which printer the window shows: a folder holding tape.txt, journal.txt,
// state.txt and control, or the four paths as the drivers' settings
// (VIRTUAL_PRINTER_TAPE, _JOURNAL, _STATE, _CONTROL) name them, or a tap's
// journal alone. Paths are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace impressora {

struct PrinterFiles {
    std::string name;  // shown in the caption: the folder's own name
    std::string tape, journal, state, control;  // empty: this printer has none
    bool journalOnly() const { return tape.empty() && state.empty() && control.empty(); }
};

// The files a window watches for changes: those this printer has.
std::vector<std::string> watchedPaths(const PrinterFiles &files);

// The four files of a printer folder.
PrinterFiles filesInFolder(const std::string &folder);
// A journal on its own: the calls pane alone.
PrinterFiles journalAlone(const std::string &journalPath);

// The drivers' own settings, when any of the four is set; the ones left
// out go to the folder of the set ones.
std::optional<PrinterFiles> filesFromEnvironment();

// The user folders of the two programs (cupomtef, Kesta), as the drivers
// place their files there, for the window to offer.
struct KnownFolder {
    std::string program;  // "cupomtef", "Kesta"
    std::string folder;
};
std::vector<KnownFolder> knownFolders();

// Opening a known folder from the menu: its files, or, where the program
// has not made it yet, the folder that is not there (the window says so).
struct KnownOpening {
    std::optional<PrinterFiles> files;
    std::string missing;
};
// None: `program` is not one of the known ones.
std::optional<KnownOpening> openKnownFolder(std::string_view program);

// What the command line asks: a folder, a journal file, or nothing (then
// the environment, then the window asks). An error says what is wrong.
struct Choice {
    std::optional<PrinterFiles> files;
    std::string error;
};
Choice chooseFromArguments(const std::vector<std::string> &arguments);

}  // namespace impressora
