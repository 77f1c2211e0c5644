// The platform's change notifications for the followed files' folders: a
// write there wakes the waiter; a folder that is not there leaves the
// window to read on a timer.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#endif

#include "changewatch.h"
#include "scratch.h"

namespace {

using viewer::test::Scratch;

// Waits for the watch to signal, at most `ms` milliseconds.
bool signalled(viewer::ChangeWatch &watch, int ms)
{
#ifdef _WIN32
    const auto &handles = watch.handles();
    const DWORD woke = ::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(),
                                                FALSE, static_cast<DWORD>(ms));
    if (woke >= WAIT_OBJECT_0 + handles.size())
        return false;
    watch.rearm(handles[woke - WAIT_OBJECT_0]);
    return true;
#else
    pollfd waiting{watch.descriptor(), POLLIN, 0};
    if (::poll(&waiting, 1, ms) != 1)
        return false;
    watch.drain();
    return true;
#endif
}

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
    const viewer::ChangeWatch watch({scratch.path("nada/tape.txt")});
    EXPECT_FALSE(watch.notifies());
}

}  // namespace
