// --version: when the command line asks for it, and what it says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "version.h"

namespace {

struct CommandLine {
    // The program's name comes first, as in argv, but no null pointer follows the last entry: the
    // count alone says where to stop.
    std::vector<const char *> args;
    bool asks;
};

class VersionAsked : public ::testing::TestWithParam<CommandLine> {};

TEST_P(VersionAsked, OnlyByTheFullOption)
{
    const auto &args = GetParam().args;
    EXPECT_EQ(fiscal::asksForVersion(static_cast<int>(args.size()), args.data()), GetParam().asks);
}

// The option counts at a later place too, as after -platform xcb. In the last row it stands at
// index 0, the place of the program's name, and asks for nothing.
INSTANTIATE_TEST_SUITE_P(
    Version, VersionAsked,
    ::testing::Values(CommandLine{{"cupomtef"}, false}, CommandLine{{"cupomtef", "--version"}, true},
                      CommandLine{{"Kesta", "-platform", "xcb", "--version"}, true},
                      CommandLine{{"cupomtef", "--versions"}, false},
                      CommandLine{{"cupomtef", "-v"}, false},
                      CommandLine{{"--version"}, false}));

TEST(Version, NamesTheProgramTheVersionAndTheLicence)
{
    const std::string text = fiscal::versionText("Kesta");
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(text.rfind("Kesta " + std::string(fiscal::version()) + " ", 0), 0u) << text;
    EXPECT_NE(text.find("MIT licence"), std::string::npos) << text;
    EXPECT_NE(text.find("Copyright (c) 2026 The fiscal-printer-tools developers"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
