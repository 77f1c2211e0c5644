// The conditions pane: the control file as the drivers read it, written
// whole so that a driver never reads half of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "conditions.h"
#include "control.h"
#include "scratch.h"
#include "sharedfile.h"

namespace {

using viewer::Conditions;
using viewer::test::Scratch;

bool same(const Conditions &a, const Conditions &b)
{
    return a.paperOut == b.paperOut && a.paperLow == b.paperLow && a.coverOpen == b.coverOpen &&
           a.offline == b.offline && a.slowMilliseconds == b.slowMilliseconds;
}

struct Written {
    const char *name;
    Conditions conditions;
};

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
    ASSERT_EQ(viewer::writeConditions(control, GetParam().conditions), "");
    EXPECT_TRUE(same(vprinter::ControlFile(control).read(), GetParam().conditions))
        << Scratch::text(control);
    EXPECT_TRUE(same(viewer::parseConditions(Scratch::text(control)), GetParam().conditions));
    EXPECT_EQ(Scratch::text(control), viewer::formatConditions(GetParam().conditions));
}

INSTANTIATE_TEST_SUITE_P(Each, ConditionsWritten, ::testing::ValuesIn(kWritten),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Conditions, TheFileIsReplacedWholeAndNothingIsLeftBeside)
{
    Scratch scratch;
    const std::string control = scratch.path("control");
    Scratch::write(control, "# by hand\npaper-low\nslow 20\n");
    const auto before = viewer::readShared(control, 0, 1 << 20);
    ASSERT_EQ(before.outcome, viewer::SharedRead::Outcome::Read);
    EXPECT_TRUE(same(viewer::parseConditions(before.bytes), {false, true, false, false, 20}));

    ASSERT_EQ(viewer::writeConditions(control, {true, false, false, false, 0}), "");
    const auto after = viewer::readShared(control, 0, 1 << 20);
    EXPECT_NE(after.identity, before.identity) << "a new file renamed over the old one";
    EXPECT_EQ(after.bytes, "paper-out\n");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(scratch.folder()))
        ++files;
    EXPECT_EQ(files, 1u) << "no temporary left";
}

TEST(Conditions, AFolderThatIsNotThereIsTold)
{
    Scratch scratch;
    EXPECT_NE(viewer::writeConditions(scratch.path("none/control"), {}), "");
    EXPECT_NE(viewer::writeConditions("", {}), "");
}

}  // namespace
