// The tap's settings file as a technician's editor may leave it: with a
// UTF-8 byte-order mark, Windows line ends, in the ANSI code page, or any
// mix of these. The ANSI code page here is Windows-1252, handed in as the
// tap hands in the system's own.
#include <gtest/gtest.h>

#include <string>

#include "cp1252.h"
#include "paths.h"
#include "tapsettings.h"

namespace tap {
namespace {

// A path's first folder and the separator after each further one.
#if defined(_WIN32)
#define ROOT "C:\\"
#define SEP "\\"
#else
#define ROOT "/"
#define SEP "/"
#endif

const std::string kFolder = ROOT "etc" SEP "tap";

std::string windows1252(const std::string &bytes) { return fiscal::cp1252::toUtf8(bytes); }

struct SettingsRow {
    const char *name;
    std::string bytes;
    Settings expected;
};

void PrintTo(const SettingsRow &row, std::ostream *out) { *out << row.name; }

const SettingsRow kRows[] = {
    {"Plain", "target = " ROOT "vendor" SEP "lib.so\njournal = " ROOT "tmp" SEP "calls.txt\n",
     {ROOT "vendor" SEP "lib.so", ROOT "tmp" SEP "calls.txt"}},
    {"ByteOrderMark", "\xEF\xBB\xBFtarget = " ROOT "vendor" SEP "lib.so\njournal = j.txt\n",
     {ROOT "vendor" SEP "lib.so", fiscal::os::joined(kFolder, "j.txt")}},
    {"WindowsLineEnds", "target = " ROOT "vendor" SEP "lib.so\r\njournal = " ROOT "j.txt\r\n",
     {ROOT "vendor" SEP "lib.so", ROOT "j.txt"}},
    {"ByteOrderMarkAndWindowsLineEnds",
     "\xEF\xBB\xBFtarget = " ROOT "vendor" SEP "lib.so\r\njournal = " ROOT "j.txt\r\n",
     {ROOT "vendor" SEP "lib.so", ROOT "j.txt"}},
    {"AnsiCodePage", "target = " ROOT "Impress\xE3o Fiscal" SEP "lib.so\r\n",
     {ROOT "Impress\xC3\xA3o Fiscal" SEP "lib.so", ""}},
    {"AnsiCodePageRelative", "journal = chamadas\xA0\xE7\xE3o.txt\n",
     {"", fiscal::os::joined(kFolder, "chamadas\xC2\xA0\xC3\xA7\xC3\xA3o.txt")}},
    {"Utf8Accents", "target = " ROOT "Impress\xC3\xA3o Fiscal" SEP "lib.so\n",
     {ROOT "Impress\xC3\xA3o Fiscal" SEP "lib.so", ""}},
    {"ByteOrderMarkAndAccents", "\xEF\xBB\xBFtarget = " ROOT "Impress\xC3\xA3o" SEP "lib.so",
     {ROOT "Impress\xC3\xA3o" SEP "lib.so", ""}},
    {"LastLineWithoutEnd", "journal=" ROOT "j.txt\ntarget\t=\t" ROOT "lib.so",
     {ROOT "lib.so", ROOT "j.txt"}},
    {"OtherLinesIgnored", "# the vendor's driver\r\n\r\nport = COM1\r\ntarget = lib.so\r\n",
     {fiscal::os::joined(kFolder, "lib.so"), ""}},
    {"Empty", "", {}},
    {"OnlyByteOrderMark", "\xEF\xBB\xBF", {}},
};

class TapSettings : public ::testing::TestWithParam<SettingsRow> {};

TEST_P(TapSettings, ReadsTargetAndJournal)
{
    const Settings settings = parseSettings(GetParam().bytes, kFolder, &windows1252);
    EXPECT_EQ(settings.target, GetParam().expected.target) << "target";
    EXPECT_EQ(settings.journal, GetParam().expected.journal) << "journal";
}

INSTANTIATE_TEST_SUITE_P(Files, TapSettings, ::testing::ValuesIn(kRows),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tap
