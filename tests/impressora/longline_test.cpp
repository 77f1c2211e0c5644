// A line far longer than a printer's (a file that is not a tape, a driver
// that never ended a line): read whole in parts, and shown cut with a note
// of its length at a cost that does not grow with it.
#include <gtest/gtest.h>

#include <string>

#include "follower.h"
#include "longtext.h"
#include "paper.h"
#include "rolllayout.h"
#include "scratch.h"
#include "tape.h"

namespace {

using impressora::kShownLineBytes;
using impressora::shownLine;

std::size_t characters(const std::string &text)
{
    std::size_t count = 0;
    for (const char byte : text)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

TEST(LongLine, ShownWholeUpToItsLimitThenCutAtACharacterWithItsLength)
{
    const std::size_t columns = vprinter::kColumns;
    const std::string accented = "ção";  // two bytes, then one
    const struct {
        const char *name;
        std::string line;
        bool whole;
        std::string note;
    } rows[] = {
        {"a printer's line", std::string(columns, 'A'), true, ""},
        {"at the limit", std::string(kShownLineBytes, 'B'), true, ""},
        {"over it", std::string(kShownLineBytes + 1, 'C'), false, "… (linha cortada: 1 025 bytes)"},
        {"a megabyte", std::string(1 << 20, 'D'), false, "… (linha cortada: 1 048 576 bytes)"},
        {"characters of two bytes", [&] {
             std::string text;
             while (text.size() <= kShownLineBytes)
                 text += accented;
             return text;
         }(), false, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string shown = shownLine(row.line, columns);
        if (row.whole) {
            EXPECT_EQ(shown, row.line);
            continue;
        }
        const std::string note = "… (linha cortada: ";
        const auto at = shown.rfind(note);
        ASSERT_NE(at, std::string::npos) << shown;
        if (!row.note.empty()) {
            EXPECT_EQ(shown.substr(at), row.note);
        }
        EXPECT_EQ(characters(shown), columns) << "as wide as the paper: " << shown;
        EXPECT_EQ(row.line.compare(0, at, shown, 0, at), 0) << "its start as it is: " << shown;
        EXPECT_TRUE(at == row.line.size() || (static_cast<unsigned char>(row.line[at]) & 0xC0) != 0x80)
            << "cut at a character's start";
    }
}

// Ten megabytes in one line between two of the printer's, followed as the
// window follows the tape: every byte read, parts of it as lines, each shown
// within the paper's columns and with its note.
TEST(LongLine, ATapeOfOneHugeLineIsReadWholeAndShownCut)
{
    impressora::test::Scratch scratch;
    const std::string path = scratch.path("tape.txt");
    const std::string huge(10 << 20, 'X');
    const std::string file = "ANTES\n" + huge + "\nDEPOIS\n";
    impressora::test::Scratch::write(path, file);

    impressora::FollowedFile followed(path);
    impressora::Tape tape;
    tape.readLinesFrom(path);
    do {
        const impressora::FileUpdate update = followed.read();
        ASSERT_EQ(update.error, "");
        tape.append(update.text);
    } while (followed.more());

    EXPECT_TRUE(impressora::test::sameText(tape.text(0, tape.lineCount()), file.substr(0, 6) + [&] {
        // A line longer than a part comes in parts of that length.
        std::string parts;
        for (std::size_t at = 0; at < huge.size(); at += impressora::FollowedFile::kPartBytes)
            parts += huge.substr(at, impressora::FollowedFile::kPartBytes) +
                     (at + impressora::FollowedFile::kPartBytes < huge.size() ? "\n" : "");
        return parts + "\nDEPOIS\n";
    }()));
    ASSERT_GE(tape.lineCount(), 3u);
    EXPECT_EQ(tape.line(0), "ANTES");
    EXPECT_EQ(tape.line(tape.lineCount() - 1), "DEPOIS");
    for (std::size_t i = 1; i + 1 < tape.lineCount(); ++i) {
        const std::string shown = shownLine(tape.line(i), vprinter::kColumns);
        EXPECT_EQ(characters(shown), vprinter::kColumns) << i;
        EXPECT_NE(shown.find("(linha cortada: "), std::string::npos) << shown;
    }
}

}  // namespace
