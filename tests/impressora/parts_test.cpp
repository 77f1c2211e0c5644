// A printer whose journal is too long for one read: it comes in parts, the
// other files are read with its first part and again once it is all in, so
// nothing written meanwhile is lost; the paper and the calls are shown once
// the last part is in, with all the parts changed.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "follower.h"
#include "nextread.h"
#include "session.h"
#include "scratch.h"

namespace {

using impressora::test::Scratch;

TEST(PrinterParts, WhatChangesWhileAJournalComesInPartsIsReadOnceItIsIn)
{
    Scratch scratch;
    const impressora::PrinterFiles files = impressora::filesInFolder(scratch.folder());
    const std::string call = "AbreGaveta() = 0\n";
    const std::size_t calls = 3 * impressora::FollowedFile::kPartBytes / call.size();
    {
        std::ofstream journal(files.journal, std::ios::binary);
        for (std::size_t i = 0; i < calls; ++i)
            journal << call;
    }
    Scratch::write(files.tape, "primeira linha\n");
    Scratch::write(files.state, "estado antes\n");

    impressora::Session view(files);
    const impressora::Refreshed first = view.refresh();
    EXPECT_TRUE(first.more) << "the journal is longer than a part";
    EXPECT_TRUE(first.memory) << "the state comes with the first part, shown at once";
    EXPECT_EQ(view.tape().lineCount(), 1u) << "the tape comes with the first part";
    EXPECT_FALSE(first.tape || first.calls) << "the paper and the calls wait for the last part";
    EXPECT_EQ(view.nextRead(true), impressora::kPartsDelay) << "the next part read at once";

    Scratch::write(files.state, "estado depois\n");
    std::ofstream(files.tape, std::ios::binary | std::ios::app) << "segunda linha\n";
    const impressora::Refreshed middle = view.refresh();
    ASSERT_TRUE(middle.more) << "a part of the journal is still to come";
    EXPECT_FALSE(middle.tape || middle.memory) << "only the journal is read between its parts";
    EXPECT_EQ(view.tape().lineCount(), 1u) << "the tape is not read between the journal's parts";

    impressora::Refreshed last;
    for (int parts = 0; parts < 10; ++parts)
        if (!(last = view.refresh()).more)
            break;
    EXPECT_FALSE(last.more) << "the journal's parts end";
    EXPECT_EQ(view.calls().count(), calls);
    EXPECT_TRUE(last.tape && last.memory) << "the journal's last part brings what changed meanwhile";
    EXPECT_TRUE(last.calls) << "the calls shown once all are in";
    EXPECT_FALSE(last.callsRestarted) << "the journal was read from its start, not started again";
    EXPECT_EQ(view.tape().lineCount(), 2u);
    EXPECT_EQ(view.tape().line(1), "segunda linha");
    EXPECT_EQ(view.nextRead(true), std::nullopt) << "then only when the watch sees a change";
}

// A tape started again and too long for one read: the window learns it was
// started again when its last part is in, not only with its first part.
TEST(PrinterParts, ATapeStartedAgainInPartsIsShownStartedAgain)
{
    Scratch scratch;
    const impressora::PrinterFiles files = impressora::filesInFolder(scratch.folder());
    Scratch::write(files.tape, "antes\n");
    impressora::Session view(files);
    ASSERT_TRUE(view.refresh().tape);

    const std::string line = "linha nova do rolo\n";
    {
        std::ofstream tape(files.tape, std::ios::binary | std::ios::trunc);
        for (std::size_t i = 0; i < 3 * impressora::FollowedFile::kPartBytes / line.size(); ++i)
            tape << line;
    }
    impressora::Refreshed shown = view.refresh();
    ASSERT_TRUE(shown.more) << "the new tape is longer than a part";
    EXPECT_FALSE(shown.tape || shown.tapeRestarted) << "the paper waits for the last part";
    int parts = 1;
    while (shown.more && parts < 10) {
        shown = view.refresh();
        ++parts;
    }
    ASSERT_FALSE(shown.more) << "the tape's parts end";
    EXPECT_GT(parts, 2) << "read in more than two parts";
    EXPECT_TRUE(shown.tape) << "the paper shown once the tape is in";
    EXPECT_TRUE(shown.tapeRestarted) << "and as started again, as its first part found";
    EXPECT_EQ(view.tape().line(0), "linha nova do rolo");
}

}  // namespace
