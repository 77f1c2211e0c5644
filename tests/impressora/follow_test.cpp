// A file followed by name while others write it: each way a writer can
// change it, one row, and what the follower then hands out.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files.h"
#include "follower.h"
#include "scratch.h"

namespace {

using impressora::FileUpdate;
using impressora::FollowedFile;
using impressora::test::Scratch;

// One change to the file, then what one read must give.
struct Step {
    // Runs just before the read, on the path being followed.
    std::function<void(const std::string &path)> change;
    // The text of this one read, not the whole content: after "a\n", appending "b\nc\n" expects
    // "b\nc\n".
    std::string text;
    // True when the text given earlier no longer stands and reading began again from the start.
    bool restarted = false;
    bool missing = false;
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores,
// and must be unique.
struct FollowCase {
    const char *name;
    std::vector<Step> steps;
};

void nothing(const std::string &) {}
auto writes(std::string content)
{
    // Captures content by value, because the parameter is gone by the time the step runs.
    return [content](const std::string &path) { Scratch::write(path, content); };
}
auto appends(std::string content)
{
    return [content](const std::string &path) { Scratch::append(path, content); };
}
// As the drivers replace the state file: a new file renamed over the old one.
auto renamesOver(std::string content)
{
    return [content](const std::string &path) {
        // On failure this leaves only the lambda, not the test; the read that follows still runs.
        ASSERT_EQ(fiscal::os::replaceFile(path, path + ".new", content), "");
    };
}
void removes(const std::string &path) { std::filesystem::remove(path); }
// Deletes and writes between two reads, so the follower has no chance to see the file missing: it
// must report a restart and not an absence.
auto remakes(std::string content)
{
    return [content](const std::string &path) {
        std::filesystem::remove(path);
        Scratch::write(path, content);
    };
}

// In unfinished_last_line, "a\nb" gives only "a\n" and holds back the b; adding c gives nothing,
// and adding "d\ne" completes "bcd\n" and holds back the e. In written_again_as_long the file
// grows from 4 to 6 bytes, so its length alone would look like an append. A deletion is a restart
// once, then merely missing.
const FollowCase kCases[] = {
    {"created_later",
     {{nothing, "", false, true}, {writes("a\nb\n"), "a\nb\n", false, false}}},
    {"appended",
     {{writes("a\n"), "a\n"}, {appends("b\nc\n"), "b\nc\n"}, {nothing, ""}}},
    {"emptied",
     {{writes("a\nb\n"), "a\nb\n"}, {writes(""), "", true}, {appends("c\n"), "c\n"}}},
    {"cut_shorter",
     {{writes("a\nb\nc\n"), "a\nb\nc\n"}, {writes("x\n"), "x\n", true}}},
    {"written_again_as_long",
     {{writes("a\nb\n"), "a\nb\n"}, {writes("c\nd\ne\n"), "c\nd\ne\n", true}}},
    {"replaced_by_rename",
     {{writes("a\nb\n"), "a\nb\n"}, {renamesOver("a\nb\nc\n"), "a\nb\nc\n", true}}},
    {"deleted",
     {{writes("a\n"), "a\n"}, {removes, "", true, true}, {nothing, "", false, true}}},
    {"deleted_and_made_again",
     {{writes("a\nb\n"), "a\nb\n"}, {remakes("z\n"), "z\n", true}}},
    {"deleted_then_made_again_later",
     {{writes("a\n"), "a\n"}, {removes, "", true, true}, {writes("q\n"), "q\n"}}},
    {"unfinished_last_line",
     {{writes("a\nb"), "a\n"}, {appends("c"), ""}, {appends("d\ne"), "bcd\n"}}},
    {"windows_line_ends",
     {{writes("a\r\nb\r\n"), "a\r\nb\r\n"}}},
};

class Follow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(Follow, HandsOutWhatTheWriterLeft)
{
    Scratch scratch;
    const std::string path = scratch.path("followed.txt");
    // One follower serves all steps, since it must remember what it has handed out. It is made
    // before the file exists, which created_later relies on.
    FollowedFile file(path);
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step &step = GetParam().steps[i];
        step.change(path);
        const FileUpdate update = file.read();
        EXPECT_EQ(update.text, step.text) << "step " << i;
        EXPECT_EQ(update.restarted, step.restarted) << "step " << i;
        EXPECT_EQ(update.missing, step.missing) << "step " << i;
        EXPECT_EQ(update.error, "") << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(EachChange, Follow, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FollowInParts, ALargeFileComesInWholeLinesOfAtMostThePart)
{
    Scratch scratch;
    const std::string path = scratch.path("large.txt");
    std::string all;
    for (int i = 0; i < 100; ++i)
        all += "line " + std::to_string(1000 + i) + "\n";  // 10 bytes each
    Scratch::write(path, all);
    FollowedFile file(path);
    std::string got;
    std::size_t reads = 0;
    do {
        // At most 95 bytes of 10-byte lines means nine whole lines, or 90 bytes, in a part.
        const FileUpdate update = file.read(95);
        EXPECT_LE(update.text.size(), 95u);
        EXPECT_EQ(update.text.size() % 10, 0u) << "whole lines only: " << update.text;
        got += update.text;
        ++reads;
    } while (file.more() && reads < 1000);
    EXPECT_EQ(got, all);
    // 1000 bytes in parts of 90 make 11 full reads, and the remaining 10 bytes add one: 12.
    EXPECT_EQ(reads, 100u * 10 / 90 + (100 * 10 % 90 != 0)) << "nine lines a part";
    EXPECT_EQ(file.read(95).text, "") << "nothing new";
}

}  // namespace
