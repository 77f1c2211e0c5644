// The platform's change notifications for the followed files' folders: a
// write there wakes the waiter; a folder that is not there leaves the
// window to read on a timer.
#include <gtest/gtest.h>

#include "changewatch.h"
#include "scratch.h"

namespace {

using viewer::test::Scratch;

// Waits for the watch to signal, at most `ms` milliseconds, as a program
// with no event loop of its own does.
bool signalled(viewer::ChangeWatch &watch, int ms) { return watch.waitForChange(ms); }

TEST(ChangeWatch, AWriteToAFollowedFileWakesTheWaiter)
{
    Scratch scratch;
    viewer::ChangeWatch watch({scratch.path("tape.txt"), scratch.path("state.txt")});
    ASSERT_TRUE(watch.notifies());
    EXPECT_FALSE(signalled(watch, 0)) << "nothing happened yet";
    Scratch::append(scratch.path("tape.txt"), "uma linha\n");
    EXPECT_TRUE(signalled(watch, 10'000));
#ifndef _WIN32
    // Drained, it waits again (Windows may signal the same change twice).
    EXPECT_FALSE(signalled(watch, 0));
#endif
}

TEST(ChangeWatch, AFolderThatIsNotThereIsNotWatched)
{
    Scratch scratch;
    viewer::ChangeWatch watch({scratch.path("nada/tape.txt")});
    EXPECT_FALSE(watch.notifies());
    EXPECT_FALSE(watch.waitForChange(0)) << "nothing notifies: the caller reads on a timer";
}

}  // namespace
