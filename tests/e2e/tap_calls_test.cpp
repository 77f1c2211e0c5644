// The tap called straight from C, in front of a target that answers with
// what reached it: texts, nulls and destinations go through as they are,
// and the target's calls to its own functions stay inside it.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "dllmarv3.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> readLines(const fs::path &path)
{
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A copy of the Dllmarv3 tap in a fresh folder, its settings file beside it
// naming the probe, loaded into the global scope as a program's driver is.
class TappedProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tap-calls-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        const fs::path tap = m_folder / "libDllmarv3.so";
        fs::copy_file(fs::path(TAP_DIR) / "libDllmarv3.so", tap);
        std::ofstream(m_folder / "libDllmarv3.tap")
            << "# written by the test\ntarget = " << PROBE_PATH << "\n  journal =  journal.txt \n";
        m_library = dlopen(tap.c_str(), RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
    }
    void TearDown() override { fs::remove_all(m_folder); }

    template <class Function>
    Function *get(const char *name)
    {
        return reinterpret_cast<Function *>(dlsym(m_library, name));
    }
    // The journal's lines with time and process id cut; returns keep their
    // answer. The probe lacks most functions: what the tap tells of them is
    // left out unless asked for.
    std::vector<std::string> journal(bool withTold = false) const
    {
        static const std::regex stamped(R"(^\d\d:\d\d:\d\d\.\d{3} \d+ (.*?)( \[\d+\.\d{3} ms\])?$)");
        std::vector<std::string> out;
        for (const std::string &line : readLines(m_folder / "journal.txt")) {
            std::smatch match;
            std::string shown = std::regex_match(line, match, stamped) ? match[1].str() : "unstamped: " + line;
            if (withTold || shown.rfind("tap: ", 0) != 0)
                out.push_back(std::move(shown));
        }
        return out;
    }

    fs::path m_folder;
    void *m_library = nullptr;
};

struct NullRow {
    int32_t nulls;  // bit i: text i is null
    const char *shown;
};

TEST_F(TappedProbe, TextsAndNullsReachTheTargetAsTheyAre)
{
    auto *vendaItem = get<decltype(VendaItem)>("VendaItem");
    ASSERT_NE(vendaItem, nullptr);
    const NullRow rows[] = {
        {0, R"(VendaItem("a", "b", "c", "d", "e", "f", "g"))"},
        {0b1010101, R"(VendaItem(null, "b", null, "d", null, "f", null))"},
        {0b1111111, R"(VendaItem(null, null, null, null, null, null, null))"},
    };
    const char *const texts[] = {"a", "b", "c", "d", "e", "f", "g"};
    std::vector<std::string> expected;
    for (const NullRow &row : rows) {
        const char *t[7];
        for (int i = 0; i < 7; ++i)
            t[i] = (row.nulls >> i) & 1 ? nullptr : texts[i];
        EXPECT_EQ(vendaItem(t[0], t[1], t[2], t[3], t[4], t[5], t[6]), row.nulls);
        expected.push_back(std::string(row.shown) + " ...");
        expected.push_back(std::string(row.shown) + " = " + std::to_string(row.nulls));
    }
    EXPECT_EQ(journal(), expected);
}

TEST_F(TappedProbe, DestinationComesBackAsTheTargetWroteItAndNullStaysNull)
{
    auto *leRegistrador = get<decltype(LeRegistrador)>("LeRegistrador");
    ASSERT_NE(leRegistrador, nullptr);
    const char *reg = "18";
    char destination[DLLMARV3_REGISTER_SIZE] = "unchanged";
    ASSERT_EQ(leRegistrador(reg, destination), 33);
    char addresses[64];
    std::snprintf(addresses, sizeof addresses, "%012llx %012llx",
                  reinterpret_cast<uintptr_t>(reg) & 0xffffffffffffull,
                  reinterpret_cast<uintptr_t>(destination) & 0xffffffffffffull);
    EXPECT_STREQ(destination, addresses);
    EXPECT_EQ(leRegistrador(reg, nullptr), 80);
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             R"(LeRegistrador("18", (buffer)) ...)",
                             R"(LeRegistrador("18", ")" + std::string(addresses) + R"(") = 33)",
                             R"(LeRegistrador("18", null) ...)",
                             R"(LeRegistrador("18", null) = 80)",
                         }));
}

TEST_F(TappedProbe, TargetCallingItsOwnExportReachesItself)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's runtime refuses deep binding";
#endif
    auto *estado = get<decltype(EstadoImpressora)>("EstadoImpressora");
    ASSERT_NE(estado, nullptr);
    EXPECT_EQ(estado(), 43);
    // Had the target's own call come back into the tap, it would be journalled.
    EXPECT_EQ(journal(), (std::vector<std::string>{"EstadoImpressora() ...",
                                                   "EstadoImpressora() = 43"}));
}

TEST_F(TappedProbe, FunctionTheTargetLacksAnswersOfflineAndIsToldOnce)
{
    auto *abreGaveta = get<decltype(AbreGaveta)>("AbreGaveta");
    auto *inicializa = get<decltype(InicializaDLL)>("InicializaDLL");
    ASSERT_NE(abreGaveta, nullptr);
    EXPECT_EQ(abreGaveta(), DLLMARV3_E_OFFLINE);
    EXPECT_EQ(inicializa("COM1"), DLLMARV3_OK);
    EXPECT_EQ(abreGaveta(), DLLMARV3_E_OFFLINE);
    const std::vector<std::string> lines = journal(true);
    std::vector<std::string> told;
    for (const std::string &line : lines)
        if (line.find("tap: ") == 0)
            told.push_back(line);
    ASSERT_EQ(told.size(), 17u) << "one line for each function the probe lacks";
    EXPECT_EQ(told[7], std::string("tap: target \"") + PROBE_PATH + "\" lacks AbreGaveta; its calls answer 8");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 17, lines.end()),
              (std::vector<std::string>{"AbreGaveta() ...", "AbreGaveta() = 8",
                                        R"(InicializaDLL("COM1") ...)", R"(InicializaDLL("COM1") = 0)",
                                        "AbreGaveta() ...", "AbreGaveta() = 8"}));
}

}  // namespace
