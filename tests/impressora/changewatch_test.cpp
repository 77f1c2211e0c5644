// The system's change notifications for the followed files' folders: a
// write there wakes the waiter; a folder that is not there leaves the
// window to read on a timer.
#include <gtest/gtest.h>

#include "changewatch.h"
#include "scratch.h"

namespace {

using impressora::ChangeWatch;
using impressora::test::Scratch;
using Woke = ChangeWatch::Woke;

TEST(ChangeWatch, AWriteToAFollowedFileWakesTheWaiter)
{
    Scratch scratch;
    ChangeWatch watch({scratch.path("tape.txt"), scratch.path("state.txt")});
    ASSERT_TRUE(watch.notifies());
    EXPECT_EQ(watch.folders(), 1u) << "one folder, watched once";
    EXPECT_EQ(watch.wait(0), Woke::Timeout) << "nothing happened yet";
    Scratch::append(scratch.path("tape.txt"), "uma linha\n");
    EXPECT_EQ(watch.wait(10'000), Woke::Change);
#ifndef _WIN32
    // Taken, it waits again (Windows may signal the same change twice).
    EXPECT_EQ(watch.wait(0), Woke::Timeout);
#endif
}

TEST(ChangeWatch, AFolderThatIsNotThereIsNotWatched)
{
    Scratch scratch;
    ChangeWatch watch({scratch.path("nada/tape.txt")});
    EXPECT_FALSE(watch.notifies());
    EXPECT_EQ(watch.folders(), 0u);
    EXPECT_EQ(watch.descriptor(), -1) << "nothing for a toolkit to watch";
    EXPECT_EQ(watch.wait(0), Woke::Timeout) << "only the time ends a wait";
}

#ifndef _WIN32
// As the Qt window follows it: its own notifier on the descriptor, then drain().
TEST(ChangeWatch, ItsDescriptorIsReadableUntilDrained)
{
    Scratch scratch;
    ChangeWatch watch({scratch.path("journal.txt")});
    ASSERT_GE(watch.descriptor(), 0);
    Scratch::append(scratch.path("journal.txt"), "call\n");
    ASSERT_EQ(watch.waitOrMessage(10'000), Woke::Change) << "no message queue: a change wakes it";
    Scratch::append(scratch.path("journal.txt"), "call\n");
    watch.drain();
    EXPECT_EQ(watch.wait(0), Woke::Timeout) << "drained, nothing is left to take";
}
#endif

}  // namespace
