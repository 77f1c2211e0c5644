// The texts of the boxes, the same on every system.
#include <gtest/gtest.h>

#include <ostream>

#include "boxtext.h"

namespace {

struct FullStopCase {
    const char *description;
    const char *shown;
    // GoogleTest finds this friend through the argument's type and prints the row's text, where it
    // would otherwise dump the struct's bytes.
    friend void PrintTo(const FullStopCase &row, std::ostream *os) { *os << '"' << row.description << '"'; }
};

class FaultBoxText : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FaultBoxText, AppendsFullStopOnlyAfterCharactersSortingAfterIt)
{
    EXPECT_EQ(fiscal::faultBoxText(GetParam().description), GetParam().shown);
}

// The last character is compared with '.', which is 0x2E. '/' is 0x2F and gets a stop; '-' is
// 0x2D, ')' 0x29 and '!' 0x21, and they get none. The final 'é' is above 0x7F and must count as
// sorting after the stop, not as a negative char. An empty text stays empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, FaultBoxText,
    ::testing::Values(FullStopCase{"Leitura do endereço 0000", "Leitura do endereço 0000."},
                      FullStopCase{"falha em x", "falha em x."},
                      FullStopCase{"já terminada.", "já terminada."},
                      FullStopCase{"termina em (abc)", "termina em (abc)"},
                      FullStopCase{"termina em !", "termina em !"},
                      FullStopCase{"termina em -", "termina em -"},
                      FullStopCase{"termina em /", "termina em /."},
                      FullStopCase{"acentuada é", "acentuada é."}, FullStopCase{"", ""}));

struct TitleCase {
    const char *path;
    const char *title;
    friend void PrintTo(const TitleCase &row, std::ostream *os) { *os << '"' << row.path << '"'; }
};

class DefaultTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(DefaultTitle, IsFileNameCutAtFirstDotFirstCharacterKept)
{
    EXPECT_EQ(fiscal::defaultApplicationTitle(GetParam().path), GetParam().title);
}

// Directories go first, with either separator, so the dot in "/a.b/" does not count.
// "CupomTEF.v2.exe" is then cut to "CupomTEF", and the letters after the first become lower case:
// "Cupomtef". The first letter keeps its case, so "cupomtef.exe" gives "cupomtef".
INSTANTIATE_TEST_SUITE_P(
    Rows, DefaultTitle,
    ::testing::Values(TitleCase{"C:\\APPS\\CUPOMTEF.EXE", "Cupomtef"},
                      TitleCase{"C:\\apps\\cupomtef.exe", "cupomtef"},
                      TitleCase{"/opt/fiscal/bin/cupomtef", "cupomtef"},
                      TitleCase{"/opt/fiscal/bin/CUPOMTEF.EXE", "Cupomtef"},
                      TitleCase{"/a.b/CupomTEF.v2.exe", "Cupomtef"},
                      TitleCase{"kesta", "kesta"}, TitleCase{"", ""}));

}  // namespace
