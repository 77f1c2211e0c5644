// Each built driver exports exactly its C face: nothing more, nothing less.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "dllmarv3_functions.h"
#include "dllq7_functions.h"

namespace {

// Asks nm for the dynamic symbols the library itself defines and keeps the third column, the name.
// A set makes the order of nm's output irrelevant, and a line with fewer than three fields is
// skipped.
std::set<std::string> exportedFunctions(const std::string &library)
{
    const std::string command = "nm -D --defined-only '" + library + "'";
    std::set<std::string> names;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return names;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name)
            names.insert(name);
    }
    // EXPECT is used because ASSERT cannot be used in a function that returns a value. Checking
    // the exit status makes a failed nm visible as such, not just as a short list.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return names;
}

// Turns each entry of a face's function list into a quoted name with a comma, which together fill
// the set's initialiser. The parameters and arguments are dropped.
#define NAME(name, params, args) #name,

struct Library {
    const char *label;
    const char *path;
    std::set<std::string> functions;
};

class DriverExports : public ::testing::TestWithParam<Library> {};

TEST_P(DriverExports, ExactlyTheFaceFunctions)
{
    const Library &library = GetParam();
    ASSERT_TRUE(std::filesystem::is_regular_file(library.path)) << library.path;
    // Needed beside the check above, because is_regular_file follows links and would accept a link
    // to a library.
    EXPECT_FALSE(std::filesystem::is_symlink(library.path)) << "unversioned file expected";
    // Comparing whole sets catches a missing function and an extra one alike. A function exported
    // with a C++ mangled name would count as both.
    EXPECT_EQ(exportedFunctions(library.path), library.functions);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, DriverExports,
    ::testing::Values(
        Library{"DllQ7", DLLQ7_PATH, {DLLQ7_FUNCTIONS(NAME)}},
        Library{"Dllmarv3", DLLMARV3_PATH, {DLLMARV3_FUNCTIONS(NAME)}}),
    [](const auto &info) { return std::string(info.param.label); });

}  // namespace
