// The conditions pane: the control file as the drivers read it, written
// whole so that a driver never reads half of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "conditions.h"
#include "control.h"
#include "scratch.h"
#include "sharedfile.h"

namespace {

using impressora::Conditions;
using impressora::test::Scratch;

// Compares field by field, so a condition added to the struct has to be added here too, or these
// tests would pass without looking at it.
bool same(const Conditions &a, const Conditions &b)
{
    return a.paperOut == b.paperOut && a.paperLow == b.paperLow && a.coverOpen == b.coverOpen &&
           a.offline == b.offline && a.slowMilliseconds == b.slowMilliseconds;
}

// The name becomes part of the test's name, so it holds only letters, digits and underscores and
// is not repeated.
struct Written {
    const char *name;
    Conditions conditions;
};

// The values stand in the order paperOut, paperLow, coverOpen, offline, slowMilliseconds; a field
// moved in the struct would change what each row means while it still compiled.
const Written kWritten[] = {
    {"none", {}},
    {"paper_out", {true, false, false, false, 0}},
    {"paper_low_and_cover_open", {false, true, true, false, 0}},
    {"offline_and_slow", {false, false, false, true, 1500}},
    {"all", {true, true, true, true, 60'000}},
};

class ConditionsWritten : public ::testing::TestWithParam<Written> {};

TEST_P(ConditionsWritten, ReadBackByTheDriversAsWritten)
{
    Scratch scratch;
    const std::string control = scratch.path("control");
    // An empty answer means written. The test stops here otherwise, as the reads below would have
    // no file to judge.
    ASSERT_EQ(impressora::writeConditions(control, GetParam().conditions), "");
    // Read in two ways, by the drivers' own reader and by the window's parser, so that the two
    // cannot drift apart; the last check holds the file to the formatted text and nothing more.
    EXPECT_TRUE(same(vprinter::ControlFile(control).read(), GetParam().conditions))
        << Scratch::text(control);
    EXPECT_TRUE(same(impressora::parseConditions(Scratch::text(control)), GetParam().conditions));
    EXPECT_EQ(Scratch::text(control), impressora::formatConditions(GetParam().conditions));
}

INSTANTIATE_TEST_SUITE_P(Each, ConditionsWritten, ::testing::ValuesIn(kWritten),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Conditions, TheFileIsReplacedWholeAndNothingIsLeftBeside)
{
    Scratch scratch;
    const std::string control = scratch.path("control");
    // The comment and the slowness are there to be lost: writeConditions replaces the whole text,
    // unlike the line edits, which keep the lines they do not own.
    Scratch::write(control, "# by hand\npaper-low\nslow 20\n");
    const auto before = impressora::readShared(control, 0, 1 << 20);
    ASSERT_EQ(before.outcome, impressora::SharedRead::Outcome::Read);
    EXPECT_TRUE(same(impressora::parseConditions(before.bytes), {false, true, false, false, 20}));

    ASSERT_EQ(impressora::writeConditions(control, {true, false, false, false, 0}), "");
    const auto after = impressora::readShared(control, 0, 1 << 20);
    // Writing in place would give the same bytes, so only the identity tells a rename from a write
    // that a driver could read half done.
    EXPECT_NE(after.identity, before.identity) << "a new file renamed over the old one";
    EXPECT_EQ(after.bytes, "paper-out\n");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(scratch.folder()))
        ++files;
    EXPECT_EQ(files, 1u) << "no temporary left";
}

// One read, edit and write for the window's edits and virtual-printer's:
// an edit that changes nothing writes nothing, a missing file is an empty
// one, and what cannot be read or written says so.
TEST(Conditions, AControlFileEditedIsWrittenOnlyWhenItChanged)
{
    using Outcome = impressora::ControlFileEdit::Outcome;
    Scratch scratch;
    const std::string control = scratch.path("control.txt");
    Scratch::write(control, "paper-low\r\n");
    const auto before = impressora::readShared(control, 0, 1 << 20);
    // Gives the text back untouched, and hides the comparison function of the same name within
    // this test.
    const auto same = [](std::string_view text) { return std::string(text); };

    EXPECT_EQ(impressora::editControlFile(control, same).outcome, Outcome::Unchanged);
    // The bytes would be equal even after a needless write; the identity would not.
    EXPECT_EQ(impressora::readShared(control, 0, 1 << 20).identity, before.identity) << "not written again";

    const impressora::ControlFileEdit added = impressora::editControlFile(
        control, [](std::string_view text) { return impressora::withLinesAdded(text, {"offline"}); });
    EXPECT_EQ(added.outcome, Outcome::Written) << added.why;
    EXPECT_EQ(Scratch::text(control), "paper-low\r\noffline\n") << "the other lines as they stood";

    // Starts as a text no read would give, so an empty one afterwards proves that the edit was
    // called, and with empty text. It returns that same text, hence Unchanged and no file made.
    std::string seen = "?";
    const std::string missing = scratch.path("missing.txt");
    EXPECT_EQ(impressora::editControlFile(missing, [&](std::string_view text) { return seen = text; }).outcome,
              Outcome::Unchanged);
    EXPECT_EQ(seen, "") << "a missing file edited as an empty one";
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A folder exists but has no text to read, so it must not pass for a missing file and be
    // edited as an empty one.
    const impressora::ControlFileEdit unread = impressora::editControlFile(scratch.folder(), same);
    EXPECT_EQ(unread.outcome, Outcome::NotRead);
    EXPECT_NE(unread.why, "");
    // The missing file counts as empty, the edit changes it, and only then does the write fail for
    // want of the folder: NotWritten, not NotRead.
    const impressora::ControlFileEdit unwritten = impressora::editControlFile(
        scratch.path("none/control"), [](std::string_view) { return std::string("offline\n"); });
    EXPECT_EQ(unwritten.outcome, Outcome::NotWritten);
    EXPECT_NE(unwritten.why, "");
    // Refused even though the edit changes nothing, where a missing file with a real path gave
    // Unchanged.
    EXPECT_EQ(impressora::editControlFile("", same).outcome, Outcome::NotWritten) << "no control file";
}

TEST(Conditions, AFolderThatIsNotThereIsTold)
{
    Scratch scratch;
    EXPECT_NE(impressora::writeConditions(scratch.path("none/control"), {}), "");
    EXPECT_NE(impressora::writeConditions("", {}), "");
}

}  // namespace
