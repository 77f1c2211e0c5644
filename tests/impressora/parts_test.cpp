// A printer whose journal is too long for one read: it comes in parts, the
// other files are read with its first part and again once it is all in, so
// nothing written meanwhile is lost.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "follower.h"
#include "printerview.h"
#include "scratch.h"

namespace {

using viewer::test::Scratch;

TEST(PrinterParts, WhatChangesWhileAJournalComesInPartsIsReadOnceItIsIn)
{
    Scratch scratch;
    const viewer::PrinterFiles files = viewer::filesInFolder(scratch.folder());
    const std::string call = "AbreGaveta() = 0\n";
    const std::size_t calls = 3 * viewer::FollowedFile::kPartBytes / call.size();
    {
        std::ofstream journal(files.journal, std::ios::binary);
        for (std::size_t i = 0; i < calls; ++i)
            journal << call;
    }
    Scratch::write(files.tape, "primeira linha\n");
    Scratch::write(files.state, "estado antes\n");

    viewer::PrinterView view(files);
    const viewer::Refreshed first = view.refresh();
    EXPECT_TRUE(first.more) << "the journal is longer than a part";
    EXPECT_TRUE(first.tape && first.memory) << "the other files come with the first part";

    Scratch::write(files.state, "estado depois\n");
    std::ofstream(files.tape, std::ios::binary | std::ios::app) << "segunda linha\n";
    const viewer::Refreshed middle = view.refresh();
    ASSERT_TRUE(middle.more) << "a part of the journal is still to come";
    EXPECT_FALSE(middle.tape || middle.memory) << "only the journal is read between its parts";

    viewer::Refreshed last;
    for (int parts = 0; parts < 10; ++parts)
        if (!(last = view.refresh()).more)
            break;
    EXPECT_FALSE(last.more) << "the journal's parts end";
    EXPECT_EQ(view.calls().count(), calls);
    EXPECT_TRUE(last.tape && last.memory) << "the journal's last part brings what changed meanwhile";
    EXPECT_EQ(view.tape().lineCount(), 2u);
    EXPECT_EQ(view.tape().line(1), "segunda linha");
}

}  // namespace
