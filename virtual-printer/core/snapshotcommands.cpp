// snapshot save, restore and list: the printer's own snapshot functions,
// which the window's memory pane calls too.
#include "commands.h"

#include <algorithm>

#include "json.h"
#include "run.h"
#include "snapshots.h"

namespace vpcli {

// The places and the list are worked out once for all three verbs. Listing and saving return
// inside the switch, and restoring is what remains after it, so a new verb sent here needs its own
// case or it would restore.
int snapshot(const Command &command, const PrinterFiles &files, std::FILE *out, std::FILE *err)
{
    if (files.state.empty())
        return said(err, kCannotRun, "this printer keeps no state file (VIRTUAL_PRINTER_STATE is empty)");
    const vprinter::SnapshotPlaces places = vprinter::snapshotPlaces(files.state);
    const std::vector<vprinter::SnapshotEntry> all = vprinter::listSnapshots(places);
    switch (command.verb) {
    case Verb::SnapshotList: {
        if (command.json) {
            JsonWriter json;
            // With no snapshots this prints {"snapshots":[]}, where the plain list prints nothing.
            json.beginObject().key("snapshots").beginArray();
            for (const vprinter::SnapshotEntry &entry : all)
                json.beginObject()
                    .key("name").value(entry.name)
                    .key("shipped").value(entry.shipped)
                    .key("path").value(entry.path)
                    .endObject();
            json.endArray().endObject();
            std::fprintf(out, "%s\n", json.text().c_str());
        } else {
            for (const vprinter::SnapshotEntry &entry : all)
                std::fprintf(out, "%s%s\n", entry.name.c_str(), entry.shipped ? " (ready-made)" : "");
        }
        return kDone;
    }
    case Verb::SnapshotSave:
        // An empty answer means the snapshot was saved; anything else is the reason it was not.
        if (const std::string why = vprinter::saveSnapshot(files.state, places, command.snapshot); !why.empty())
            return said(err, kNotDone, "snapshot \"" + command.snapshot + "\" not saved: " + why);
        return kDone;
    default:
        break;
    }
    // The name must match a listed one exactly. Looking it up first keeps two statuses apart: an
    // unknown name is 2, a bad argument, while a known snapshot that would not restore is 1.
    const bool known = std::any_of(all.begin(), all.end(), [&](const vprinter::SnapshotEntry &entry) {
        return entry.name == command.snapshot;
    });
    if (!known)
        return said(err, kCannotRun, "no snapshot \"" + command.snapshot + "\" (snapshot list shows them)");
    if (const std::string why = vprinter::restoreSnapshot(files.state, places, command.snapshot); !why.empty())
        return said(err, kNotDone, "snapshot \"" + command.snapshot + "\" not restored: " + why);
    return kDone;
}

}  // namespace vpcli
