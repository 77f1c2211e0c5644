/*
 * Copies a printer's whole state file out to a named file and back again, and lists the copies
 * found in two folders. A name passes checkSnapshotName before a path is built from it, and
 * listing applies the same check, so it shows just the names that save and restore accept. Both
 * directions read the text into memory, run it through parseMemory, and only then write the target
 * with replaceFile. The LockFile covers the access to the state file, not the work on the
 * snapshot's own file.
 */
#include "snapshots.h"

#include <algorithm>
#include <array>
#include <optional>

#include "files.h"
#include "memoryfile.h"
#include "memorystore.h"
#include "paths.h"

namespace vprinter {
namespace {

namespace os = fiscal::os;

constexpr std::size_t kMaxNameLength = 64;

// Plain ASCII ranges, so the answer does not depend on the locale. Slashes, backslashes and colons
// fall outside them, which keeps a name from reaching into another folder.
bool nameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '_' || c == '-';
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Windows opens a device, not a file, for these names with any extension.
bool deviceName(std::string_view name)
{
    // Only the part before the first dot decides: "con.old" gives "con", folded to "CON", which is
    // a device. Without a dot the whole name is the stem.
    const std::string_view stem = name.substr(0, name.find('.'));
    std::string folded;
    for (char c : stem)
        folded += upper(c);
    static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(kPlain.begin(), kPlain.end(), folded) != kPlain.end())
        return true;
    // "com1" and "LPT9" match; "com0" fails on the digit and "com10" on the length.
    return folded.size() == 4 && (folded.starts_with("COM") || folded.starts_with("LPT")) &&
           folded[3] >= '1' && folded[3] <= '9';
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Save and restore both build their path here, so "day1" means "day1.state" in either folder. The
// name must have passed checkSnapshotName.
std::string fileOf(const std::string &folder, std::string_view name)
{
    return os::joined(folder, std::string(name) + std::string(kSnapshotExtension));
}

// The snapshots in one folder, by name.
std::vector<SnapshotEntry> snapshotsIn(const std::string &folder, bool shipped)
{
    std::vector<SnapshotEntry> found;
    // An empty folder name stands for "no such place", as snapshotPlaces leaves it when no shipped
    // folder is found.
    if (folder.empty())
        return found;
    std::string error;
    // The error text is not passed on: the user's folder need not exist before the first save, and
    // the list is then simply without its entries.
    for (const std::string &file : os::filesIn(folder, error)) {
        // This also leaves out replaceFile's temporary, since "day1.state.tmp" does not end in the
        // extension.
        if (!file.ends_with(kSnapshotExtension))
            continue;
        const std::string name = file.substr(0, file.size() - kSnapshotExtension.size());
        if (checkSnapshotName(name).empty())
            found.push_back({name, shipped, os::joined(folder, file)});
    }
    std::sort(found.begin(), found.end(),
              [](const SnapshotEntry &a, const SnapshotEntry &b) { return a.name < b.name; });
    return found;
}

}  // namespace

SnapshotPlaces snapshotPlaces(const std::string &statePath)
{
    SnapshotPlaces places;
    // Only the path is worked out here; saveSnapshot makes the folder when it first needs it.
    places.user = os::joined(os::folderOf(statePath), "snapshots");
    if (const std::string program = os::programFile(); !program.empty()) {
        const std::string shipped = os::joined(os::folderOf(program), std::string(kShippedStatesFolder));
        if (os::isFolder(shipped))
            places.shipped = shipped;
    }
    return places;
}

std::vector<SnapshotEntry> listSnapshots(const SnapshotPlaces &places)
{
    std::vector<SnapshotEntry> all = snapshotsIn(places.user, false);
    // Shipped entries are appended to the same vector, so this count marks where the user's end.
    // With user's a, b and shipped b, c the result is a, b, c.
    const std::size_t users = all.size();
    for (SnapshotEntry &entry : snapshotsIn(places.shipped, true)) {
        // Taken afresh on each pass, because push_back may move the vector's storage and leave an
        // older iterator dangling.
        const auto end = all.begin() + static_cast<std::ptrdiff_t>(users);
        const bool shadowed = std::any_of(all.begin(), end, [&](const SnapshotEntry &user) {
            return user.name == entry.name;
        });
        if (!shadowed)
            all.push_back(std::move(entry));
    }
    return all;
}

std::string checkSnapshotName(std::string_view name)
{
    // Must come first: front() below is undefined on an empty view.
    if (name.empty())
        return "a snapshot needs a name";
    // The length is counted in bytes; 64 pass and 65 do not.
    if (name.size() > kMaxNameLength)
        return "the name " + quoted(name) + " is longer than " + std::to_string(kMaxNameLength) +
               " characters";
    // Refuses "." and ".." too, which the character check would let through.
    if (name.front() == '.')
        return "the name " + quoted(name) + " starts with '.'";
    if (!std::all_of(name.begin(), name.end(), nameCharacter))
        return "the name " + quoted(name) +
               " has a character other than letters, digits, '.', '_' and '-'";
    if (deviceName(name))
        return "the name " + quoted(name) + " is kept by Windows for a device";
    return {};
}

std::string saveSnapshot(const std::string &statePath, const SnapshotPlaces &places,
                         std::string_view name)
{
    if (std::string problem = checkSnapshotName(name); !problem.empty())
        return problem;
    // Declared outside the block, so the text outlives the lock. The block ends the LockFile's
    // life once the file is read, and the parsing and writing below do not hold up the printer.
    std::string text;
    {
        const MemoryStore store(statePath);
        os::LockFile lock;
        if (std::string error = store.lock(lock); !error.empty())
            return "the printer cannot be locked: " + error;
        std::string error;
        switch (os::readFile(statePath, text, error)) {
        case os::ReadOutcome::Missing:
            return "the printer has no state file yet (" + quoted(statePath) + ")";
        case os::ReadOutcome::Failed:
            return "cannot read " + quoted(statePath) + ": " + error;
        case os::ReadOutcome::Read:
            break;
        }
    }
    // A copy that could never be restored is no snapshot.
    if (std::string problem; !parseMemory(text, problem))
        return "the state file " + quoted(statePath) + " cannot be read: " + problem;
    if (std::string error = os::makeFolders(places.user); !error.empty())
        return "cannot make the folder " + quoted(places.user) + ": " + error;
    // There is no check for a snapshot already there: saving under the same name replaces it.
    const std::string file = fileOf(places.user, name);
    if (std::string error = os::replaceFile(file, file + ".tmp", text); !error.empty())
        return "cannot write " + quoted(file) + ": " + error;
    return {};
}

std::string restoreSnapshot(const std::string &statePath, const SnapshotPlaces &places,
                            std::string_view name)
{
    if (std::string problem = checkSnapshotName(name); !problem.empty())
        return problem;
    std::string text;
    std::optional<std::string> found;
    // The user's folder comes first, so its snapshot wins over a shipped one of the same name, as
    // in listSnapshots. Only a missing file leads on to the next folder; one that cannot be read
    // ends the restore, rather than quietly putting another state in its place.
    for (const std::string &folder : {places.user, places.shipped}) {
        if (folder.empty())
            continue;
        const std::string file = fileOf(folder, name);
        std::string error;
        const os::ReadOutcome outcome = os::readFile(file, text, error);
        if (outcome == os::ReadOutcome::Failed)
            return "cannot read " + quoted(file) + ": " + error;
        if (outcome == os::ReadOutcome::Read) {
            found = file;
            break;
        }
    }
    if (!found)
        return "no snapshot named " + quoted(name);
    if (std::string problem; !parseMemory(text, problem))
        return "the snapshot " + quoted(*found) + " cannot be read: " + problem;

    const MemoryStore store(statePath);
    // The folder is made before the lock is asked for, so a restore does not need an earlier state
    // file.
    if (std::string error = os::makeFolders(os::folderOf(statePath)); !error.empty())
        return "cannot make the folder of " + quoted(statePath) + ": " + error;
    // Lives to the end of the function, so the replacement below happens under the lock.
    os::LockFile lock;
    if (std::string error = store.lock(lock); !error.empty())
        return "the printer cannot be locked: " + error;
    // The printer's own way of replacing its file: a reader sees the old or the new, whole.
    if (std::string error = os::replaceFile(statePath, statePath + ".tmp", text); !error.empty())
        return "cannot write " + quoted(statePath) + ": " + error;
    return {};
}

}  // namespace vprinter
