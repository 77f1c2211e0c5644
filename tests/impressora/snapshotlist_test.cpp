// The memory pane's saved states: listed by name, saved from the state file
// and restored over it, each answer in words; a refused restore changes
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memoryfile.h"
#include "scratch.h"
#include "snapshotlist.h"
#include "snapshots.h"

namespace {

using impressora::SnapshotList;
using impressora::test::Scratch;

// Drives a SnapshotList over a state file in a scratch folder and compares the files on disk with
// text made here from a chosen COO. The COO tells the states apart: saved with 12, overwritten
// with 40 and restored, the file must read 12 again. The clock time is fixed, so two calls with
// the same number give the same text and files can be compared whole.
std::string stateWithCoo(int coo)
{
    vprinter::FiscalMemory memory = vprinter::freshMemory(
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + std::chrono::hours{9});
    memory.coo = coo;
    return vprinter::formatMemory(memory);
}

// Keeps the order of the rows, so comparing two of these lists checks the order too.
std::vector<std::string> names(const SnapshotList &list)
{
    std::vector<std::string> shown;
    for (const impressora::SnapshotRow &row : list.rows())
        shown.push_back(row.name);
    return shown;
}

TEST(SnapshotList, SavedUnderANameListedAndRestoredOverTheStateFile)
{
    Scratch scratch;
    const std::string state = scratch.path("state.txt");
    Scratch::write(state, stateWithCoo(12));
    SnapshotList list(state);
    // Taken before the first save, so the test does not depend on which ready-made states exist.
    const std::vector<std::string> shipped = names(list);  // the ready-made ones, if any

    const impressora::SnapshotAnswer saved = list.save("antes-do-z");
    EXPECT_TRUE(saved.done) << saved.text;
    EXPECT_NE(saved.text.find("antes-do-z"), std::string::npos) << saved.text;
    std::vector<std::string> expected = {"antes-do-z"};
    expected.insert(expected.end(), shipped.begin(), shipped.end());
    EXPECT_EQ(names(list), expected) << "listed again after the save, the user's first";
    // The path comes from the listing itself, so the test needs no knowledge of how a snapshot's
    // file is named.
    for (const auto &entry : vprinter::listSnapshots(vprinter::snapshotPlaces(state))) {
        if (entry.name == "antes-do-z") {
            EXPECT_EQ(Scratch::text(entry.path), stateWithCoo(12)) << "the state file as it stood";
        }
    }

    // The state moves on, so a restore that did nothing would leave 40 and be noticed below.
    Scratch::write(state, stateWithCoo(40));
    // reload() answers whether the list changed; other contents in the state file add no name.
    EXPECT_FALSE(list.reload()) << "the same names";
    EXPECT_NE(list.restoreQuestion("antes-do-z").find("antes-do-z"), std::string::npos);
    const impressora::SnapshotAnswer restored = list.restore("antes-do-z");
    EXPECT_TRUE(restored.done) << restored.text;
    EXPECT_EQ(Scratch::text(state), stateWithCoo(12)) << "the state file replaced";
}

TEST(SnapshotList, RefusalsSayWhyAndChangeNothing)
{
    Scratch scratch;
    const std::string state = scratch.path("state.txt");
    Scratch::write(state, stateWithCoo(12));
    SnapshotList list(state);

    // The name would lead out of the snapshot folder. The answer has to carry the reason
    // checkSnapshotName() gives for that same name.
    const impressora::SnapshotAnswer badName = list.save("../fora");
    EXPECT_FALSE(badName.done);
    EXPECT_NE(badName.text.find(vprinter::checkSnapshotName("../fora")), std::string::npos) << badName.text;

    // A snapshot that its reader refuses leaves the state file byte for byte.
    ASSERT_TRUE(list.save("bom").done);
    const vprinter::SnapshotPlaces places = vprinter::snapshotPlaces(state);
    // Written straight into the user's folder, past save(), and then listed by reload(), so that
    // restore() is refused for the contents and not for an unknown name.
    Scratch::write(places.user + "/quebrado.state", "not a state file\n");
    list.reload();
    const impressora::SnapshotAnswer broken = list.restore("quebrado");
    EXPECT_FALSE(broken.done) << broken.text;
    EXPECT_EQ(Scratch::text(state), stateWithCoo(12));
    EXPECT_FALSE(list.restore("").done) << "no name picked";
    EXPECT_FALSE(list.restore("nenhum").done) << "no such snapshot";

    // Made without a state path, it has no rows and must answer each request with a refusal.
    SnapshotList none;
    EXPECT_TRUE(none.rows().empty());
    EXPECT_FALSE(none.save("x").done) << "a printer that keeps no state";
    EXPECT_FALSE(none.restore("x").done);
}

}  // namespace
