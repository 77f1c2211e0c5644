// The window hears of its files' changes through one change handle per
// folder: quiet while nothing changes, signalled by what the drivers do,
// and a message for the thread wakes its loop too.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "changewatch.h"
#include "files.h"
#include "testfolder.h"
#include "utf16_win32.h"

namespace impressora {
namespace {

// The files live in the folder the InFolder base provides. A test that needs files to start with
// writes them before it builds its ChangeWatch, so that their making does not count as the change
// it waits for.
class ChangeWatching : public testing::InFolder {
protected:
    // Waits as the window's loop does; a generous bound, never reached
    // when the change is heard.
    static bool signalled(ChangeWatch &watch, long milliseconds = 10000)
    {
        // A message and a timeout both come back as false, so a false here does not tell which of
        // the two ended the wait.
        return watch.waitOrMessage(milliseconds) == ChangeWatch::Woke::Change;
    }
};

TEST_F(ChangeWatching, IsSignalledByEachWayADriverChangesItsFiles)
{
    // Each act gives an empty string when its change was made and the reason otherwise, which the
    // loop checks before it waits for the signal.
    const struct {
        const char *label;
        std::function<std::string(const std::string &folder)> act;
    } rows[] = {
        {"a line appended to the journal",
         [](const std::string &folder) {
             fiscal::os::AppendFile journal;
             std::string error = journal.open(folder + "/journal.txt");
             journal.appendLine("DLLQ7_AbreCupom() = 0");
             return error;
         }},
        {"the state file renamed over",
         [](const std::string &folder) {
             return fiscal::os::replaceFile(folder + "/state.txt", folder + "/state.tmp",
                                            "coo=2\n");
         }},
        {"the tape made anew",
         [](const std::string &folder) {
             // DeleteFileW gives non-zero on success, and the file is made again only then; a tape
             // still in place would turn this row into a second rename over.
             return ::DeleteFileW(fiscal::os::win32::wide(folder + "/tape.txt").c_str())
                        ? fiscal::os::replaceFile(folder + "/tape.txt", folder + "/tape.tmp", "x\n")
                        : std::string("cannot delete");
         }},
    };
    for (const auto &row : rows) {
        // The files are put back and the watch built anew for each row, so a change made by the
        // row before cannot signal this one.
        write("journal.txt", "");
        write("state.txt", "coo=1\n");
        write("tape.txt", "");
        ChangeWatch watch({file("tape.txt"), file("journal.txt"), file("state.txt")});
        ASSERT_TRUE(watch.notifies()) << row.label;
        ASSERT_EQ(watch.folders(), 1u) << row.label << ": one folder, one handle";
        // Zero milliseconds makes this a poll: it must come back at once, with nothing to report.
        EXPECT_FALSE(signalled(watch, 0)) << row.label << ": quiet while nothing changed";
        ASSERT_EQ(row.act(utf8(m_folder)), "") << row.label;
        EXPECT_TRUE(signalled(watch)) << row.label;
    }
}

TEST_F(ChangeWatching, HearsTheNextChangeOnceRearmed)
{
    write("state.txt", "coo=1\n");
    ChangeWatch watch({file("state.txt")});
    ASSERT_TRUE(watch.notifies());
    fiscal::os::AppendFile journal;
    ASSERT_EQ(journal.open(file("journal.txt")), "");
    // Three passes of an append and a rename make six waits on one watch, which has to go on
    // hearing after each of them.
    for (int change = 1; change <= 3; ++change) {
        journal.appendLine("call");
        ASSERT_TRUE(signalled(watch)) << "change " << change;
        ASSERT_TRUE(watch.notifies()) << "still notifying after change " << change;
        ASSERT_EQ(fiscal::os::replaceFile(file("state.txt"), file("state.tmp"), "coo\n"), "");
        ASSERT_TRUE(signalled(watch)) << "rename after change " << change;
    }
}

TEST_F(ChangeWatching, WatchesEachFolderOnce)
{
    std::filesystem::create_directories(m_folder / "tap");
    // Forward slashes, a backslash and an empty path are mixed here: four of the five paths name
    // the same folder and the empty one adds none.
    const ChangeWatch oneFolder({file("tape.txt"), file("journal.txt"),
                                 utf8(m_folder) + "\\state.txt", "", file("control")});
    EXPECT_EQ(oneFolder.folders(), 1u) << "one folder however spelled; no path, no folder";
    ChangeWatch twoFolders({file("tape.txt"), file("tap/journal.txt")});
    ASSERT_EQ(twoFolders.folders(), 2u);

    fiscal::os::AppendFile tapJournal;
    ASSERT_EQ(tapJournal.open(file("tap/journal.txt")), "");
    tapJournal.appendLine("call");
    EXPECT_TRUE(signalled(twoFolders)) << "a change in the second folder is heard";
}

TEST_F(ChangeWatching, AMessageForTheThreadWakesTheLoopButNotAPlainWait)
{
    write("state.txt", "coo=1\n");
    ChangeWatch watch({file("state.txt")});
    ASSERT_TRUE(watch.notifies());
    // Posted to this very thread, so the message is in its own queue before either wait starts and
    // no second thread is needed.
    ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), WM_APP, 0, 0));
    EXPECT_EQ(watch.wait(0), ChangeWatch::Woke::Timeout) << "wait() heeds no messages";
    EXPECT_EQ(watch.waitOrMessage(10000), ChangeWatch::Woke::Message);
    // The wait only reports the message. PM_REMOVE takes it off the queue, so the last wait starts
    // with nothing pending.
    MSG message{};
    EXPECT_TRUE(::PeekMessageW(&message, nullptr, WM_APP, WM_APP, PM_REMOVE));
    EXPECT_EQ(watch.waitOrMessage(0), ChangeWatch::Woke::Timeout) << "the queue empty again";
}

TEST_F(ChangeWatching, AFolderThatCannotBeWatchedLeavesItToTheTimer)
{
    // The first path's folder exists and the second's does not; the one that fails makes the watch
    // give up the good one too.
    const ChangeWatch watch({file("tape.txt"), file("none/journal.txt")});
    EXPECT_FALSE(watch.notifies()) << "a folder that is not there does not notify";
    EXPECT_EQ(watch.folders(), 0u) << "nothing half watched";
}

}  // namespace
}  // namespace impressora
