// Snapshots of the printer's state file: saved and restored whole, a broken
// one refused with the state file's own reader's reason and the printer's
// file left as it was, names that are safe as file names, and the listing
// of the user's and the ready-made ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "driverenv.h"
#include "marv3global.h"
#include "memoryfile.h"
#include "snapshots.h"

namespace {

using vprinter::SnapshotEntry;
using vprinter::SnapshotPlaces;
using vprinter::test::DriverFiles;

// Runs one coupon from item to closing and returns the first code that is not accepted, or the
// closing's own. A complete run moves the COO on by one, which is how the tests tell states apart.
int32_t wholeSale()
{
    if (int32_t code = VendaItem("0000000000086", "ITEM", "0001000", "10", "00", "UN", "1");
        code != DLLMARV3_ACCEPTED)
        return code;
    if (int32_t code = Pagamento("01", "Dinheiro", "0980", "1"); code != DLLMARV3_ACCEPTED)
        return code;
    return FechaCupom("OPERADOR");
}

class Snapshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path must be set before InicializaDLL, so that the driver works on this test's own
        // file. The form is loaded last because wholeSale pays with form 01.
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", state.c_str());
        marv3::resetForTests();
        ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
        ASSERT_EQ(FormaPagamento("01", "CHEQUE"), DLLMARV3_ACCEPTED);
    }
    void TearDown() override { marv3::resetForTests(); }

    std::string folder() const { return std::filesystem::path(state).parent_path().string(); }
    std::string stateText() const { return DriverFiles::text(state); }
    // The printer's COO as the driver sees it at its next call.
    int driversCoo()
    {
        // The buffer starts empty, so if the read fails and leaves it so, stoi throws and the test
        // fails instead of going on with a made-up number.
        char buffer[DLLMARV3_REGISTER_SIZE] = "";
        EXPECT_EQ(LeRegistrador("18", buffer), DLLMARV3_ACCEPTED);
        return std::stoi(buffer);
    }

    DriverFiles files;
    // state is taken from files and places from state, so these three must stay in this order.
    const std::string state = files.statePath();
    const SnapshotPlaces places = vprinter::snapshotPlaces(state);
};

TEST_F(Snapshots, TheUsersFolderIsBesideTheStateFile)
{
    // Compared as paths, not strings, so the kind of separator used does not matter.
    EXPECT_EQ(std::filesystem::path(places.user),
              std::filesystem::path(folder()) / "snapshots");
}

TEST_F(Snapshots, ARestoreBringsBackTheSavedStateByteForByte)
{
    ASSERT_EQ(wholeSale(), DLLMARV3_ACCEPTED);
    const std::string saved = stateText();
    ASSERT_EQ(vprinter::saveSnapshot(state, places, "after-one-sale"), "");
    EXPECT_EQ(DriverFiles::text(places.user + "/after-one-sale.state"), saved);

    ASSERT_EQ(wholeSale(), DLLMARV3_ACCEPTED);
    ASSERT_EQ(wholeSale(), DLLMARV3_ACCEPTED);
    // One sale was saved and two more followed, so the counter must go from 3 back to 1 for the
    // restore to show.
    ASSERT_EQ(driversCoo(), 3);

    // The driver is neither reset nor initialised again around this restore, so the checks below
    // show a running driver noticing that its file was replaced.
    ASSERT_EQ(vprinter::restoreSnapshot(state, places, "after-one-sale"), "");
    EXPECT_EQ(stateText(), saved);
    EXPECT_EQ(driversCoo(), 1) << "the running driver reads the restored state at its next call";
    ASSERT_EQ(wholeSale(), DLLMARV3_ACCEPTED);
    EXPECT_EQ(driversCoo(), 2) << "and carries on from it";

    // Saving again under a name replaces that snapshot.
    ASSERT_EQ(vprinter::saveSnapshot(state, places, "after-one-sale"), "");
    // The state now holds a second sale, so a save that kept the old file would differ here.
    EXPECT_EQ(DriverFiles::text(places.user + "/after-one-sale.state"), stateText());
}

TEST_F(Snapshots, ABrokenSnapshotIsRefusedWithTheReadersReasonAndTheStateKept)
{
    ASSERT_EQ(wholeSale(), DLLMARV3_ACCEPTED);
    ASSERT_EQ(vprinter::saveSnapshot(state, places, "good"), "");
    const std::string good = DriverFiles::text(places.user + "/good.state");
    // Four ways to be broken: empty, cut off halfway, another format number, and a whole file with
    // one bad value. The last keeps the text before "coo=", puts in coo=-1, and resumes at
    // "coupons=".
    const std::string broken[] = {
        "",
        good.substr(0, good.size() / 2),
        "virtual-fiscal-printer-state 2\nend\n",
        good.substr(0, good.find("coo=")) + "coo=-1\n" + good.substr(good.find("coupons=")),
    };
    // Another sale makes the current state differ from the good snapshot, so any write from a
    // restore would show.
    ASSERT_EQ(wholeSale(), DLLMARV3_ACCEPTED);
    const std::string before = stateText();
    for (const std::string &content : broken) {
        std::string problem;
        // The reader is asked first, which gives the exact reason the refusal must contain.
        ASSERT_FALSE(vprinter::parseMemory(content, problem));
        SCOPED_TRACE(problem);
        // Written directly, because saveSnapshot refuses a state it cannot read and could not make
        // such a file.
        DriverFiles::write(places.user + "/broken.state", content);
        const std::string refused = vprinter::restoreSnapshot(state, places, "broken");
        EXPECT_NE(refused.find(problem), std::string::npos) << refused;
        EXPECT_EQ(stateText(), before) << "the state file byte for byte";
        // A refused restore must not leave a half-done temporary file beside the state either.
        EXPECT_FALSE(std::filesystem::exists(state + ".tmp"));
    }
    EXPECT_EQ(driversCoo(), 2);
}

TEST_F(Snapshots, AMissingSnapshotOrStateIsRefusedAndChangesNothing)
{
    const std::string before = stateText();
    const std::string missing = vprinter::restoreSnapshot(state, places, "nothing-here");
    EXPECT_NE(missing.find("no snapshot named \"nothing-here\""), std::string::npos) << missing;
    EXPECT_EQ(stateText(), before);

    // A second set of files that no driver was started on, so its state file does not exist.
    DriverFiles other;
    const std::string absent = other.statePath();
    const std::string refused =
        vprinter::saveSnapshot(absent, vprinter::snapshotPlaces(absent), "empty");
    EXPECT_NE(refused.find("no state file"), std::string::npos) << refused;
    // The refusal comes before the snapshots folder is made, so a failed save leaves nothing
    // behind.
    EXPECT_FALSE(std::filesystem::exists(vprinter::snapshotPlaces(absent).user));

    // A state file the printer cannot read is no state to keep.
    DriverFiles::write(absent, "virtual-fiscal-printer-state 1\n");
    std::string problem;
    ASSERT_FALSE(vprinter::parseMemory(DriverFiles::text(absent), problem));
    const std::string unreadable =
        vprinter::saveSnapshot(absent, vprinter::snapshotPlaces(absent), "broken");
    EXPECT_NE(unreadable.find(problem), std::string::npos) << unreadable;
}

TEST_F(Snapshots, NamesAreSafeFileNames)
{
    // 64 characters is the longest name accepted; one more is among the refused names below.
    const std::string longest(64, 'a');
    // COM10 and console merely begin like the Windows device names COM1 and CON, so they must be
    // accepted.
    for (const std::string &name : {std::string("a"), std::string("day-2.before_Z"), longest,
                                   std::string("COM10"), std::string("console")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(vprinter::checkSnapshotName(name), "");
        EXPECT_EQ(vprinter::saveSnapshot(state, places, name), "");
    }
    // Refused are empty and overlong names, a leading dot, separators, a drive colon, spaces and
    // bytes outside ASCII. Device names are refused in either case and with an extension, as
    // Windows still takes nul.txt for the device.
    for (const std::string &name :
         {std::string(""), longest + "a", std::string(".hidden"), std::string(".."),
          std::string("../state"), std::string("a/b"), std::string("a\\b"), std::string("C:x"),
          std::string("a b"), std::string("caf\xC3\xA9"), std::string("CON"),
          std::string("nul.txt"), std::string("com1"), std::string("LPT9.old")}) {
        SCOPED_TRACE(name);
        const std::string problem = vprinter::checkSnapshotName(name);
        EXPECT_NE(problem, "");
        // Both operations give the same text as the name check, so a bad name is stopped before
        // any path is built from it.
        EXPECT_EQ(vprinter::saveSnapshot(state, places, name), problem);
        EXPECT_EQ(vprinter::restoreSnapshot(state, places, name), problem);
    }
    std::vector<std::string> made;
    for (const SnapshotEntry &entry : vprinter::listSnapshots(places))
        made.push_back(entry.name);
    // The order is by byte: capitals come before small letters, and "a" before the longer name it
    // begins.
    EXPECT_EQ(made, (std::vector<std::string>{"COM10", "a", longest, "console", "day-2.before_Z"}))
        << "only the good names made files";
    // This is where "../state" would have landed, one level above the snapshots folder.
    EXPECT_FALSE(std::filesystem::exists(folder() + "/state.state"));
}

TEST_F(Snapshots, TheUsersComeFirstByNameAndShadowTheReadyMadeOnes)
{
    SnapshotPlaces both = places;
    both.shipped = folder() + "/shipped";
    std::filesystem::create_directories(both.shipped);
    // Saves go to the user's folder even when a shipped one is given. These are made before the
    // sale, so they hold COO 0, while the shipped files written after it hold COO 1.
    for (const char *name : {"zebra", "alpha", "new-printer"})
        ASSERT_EQ(vprinter::saveSnapshot(state, both, name), "") << name;
    ASSERT_EQ(wholeSale(), DLLMARV3_ACCEPTED);
    const std::string shippedText = stateText();
    // The first three have usable names, though the user's new-printer hides the shipped one. The
    // last three must not be listed: a different extension, a leading dot, and a space in the
    // name.
    for (const char *name : {"new-printer.state", "coupon-open.state", "0-first.state",
                             "notes.txt", ".hidden.state", "bad name.state"})
        DriverFiles::write(both.shipped + "/" + name, shippedText);
    // A leftover temporary file does not end in .state, so it must not be listed either.
    DriverFiles::write(both.user + "/half.state.tmp", "virtual");

    struct Seen {
        std::string name;
        bool shipped;
        std::string folder;
        bool operator==(const Seen &) const = default;
    };
    std::vector<Seen> seen;
    for (const SnapshotEntry &entry : vprinter::listSnapshots(both))
        seen.push_back({entry.name, entry.shipped,
                        std::filesystem::path(entry.path).parent_path().string()});
    // The two folders are sorted separately: 0-first would lead a single sorted list, but comes
    // after zebra because it is shipped.
    const std::vector<Seen> expected = {
        {"alpha", false, both.user},       {"new-printer", false, both.user},
        {"zebra", false, both.user},       {"0-first", true, both.shipped},
        {"coupon-open", true, both.shipped},
    };
    // Stops here on a different length, since the loop below uses one index for both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].name, expected[i].name) << i;
        EXPECT_EQ(seen[i].shipped, expected[i].shipped) << i;
        EXPECT_EQ(std::filesystem::path(seen[i].folder), std::filesystem::path(expected[i].folder))
            << i;
    }

    // A restore takes the user's of a name before the ready-made one.
    ASSERT_EQ(vprinter::restoreSnapshot(state, both, "new-printer"), "");
    // COO 0 shows that the user's copy was taken; the shipped new-printer would have given 1.
    EXPECT_EQ(driversCoo(), 0);
    ASSERT_EQ(vprinter::restoreSnapshot(state, both, "coupon-open"), "");
    EXPECT_EQ(stateText(), shippedText);
    EXPECT_EQ(driversCoo(), 1);

    // With no folders at all there is nothing to list.
    EXPECT_TRUE(vprinter::listSnapshots({folder() + "/none", ""}).empty());
}

}  // namespace
