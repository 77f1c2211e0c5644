// Reading a file the drivers are writing: what readShared tells of it, and
// that neither its opening nor a reader busy with it stops a driver's
// append, its rename over the state file, or a delete.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>

#include "changewatch.h"
#include "files.h"
#include "sharedfile.h"
#include "sharedopen_win32.h"
#include "testfolder.h"
#include "utf16_win32.h"

namespace impressora {
namespace {

using Outcome = SharedRead::Outcome;

class SharedFile : public testing::InFolder {};

struct ReadRow {
    const char *label;
    std::uint64_t offset;
    std::size_t maxBytes;
    std::string bytes;
};

TEST_F(SharedFile, ReadsThePartAskedForAndTellsTheLength)
{
    const std::string content = "abc\r\ndef\n\xC3\xA7" + std::string(kHeadBytes, 'x') + "\n";
    write("tape.txt", content);
    const ReadRow rows[] = {
        {"whole", 0, 1000, content},
        {"from an offset", 5, 8, "def\n\xC3\xA7xx"},
        {"at most maxBytes", 5, 3, "def"},
        {"at the end", content.size(), 100, ""},
        {"past the end", content.size() + 10, 100, ""},
        {"nothing asked", 0, 0, ""},
    };
    for (const ReadRow &row : rows) {
        const SharedRead read = readShared(file("tape.txt"), row.offset, row.maxBytes);
        EXPECT_EQ(read.outcome, Outcome::Read) << row.label << ": " << read.error;
        EXPECT_EQ(read.size, content.size()) << row.label << ": the whole length";
        EXPECT_EQ(read.bytes, row.bytes) << row.label;
        EXPECT_FALSE(read.identity.empty()) << row.label;
        EXPECT_EQ(read.head, content.substr(0, kHeadBytes)) << row.label << ": its first bytes";
    }
}

TEST_F(SharedFile, TellsAMissingFileOrFolderFromAFailure)
{
    EXPECT_EQ(readShared(file("none.txt"), 0, 10).outcome, Outcome::Missing) << "no file";
    EXPECT_EQ(readShared(file("none/state.txt"), 0, 10).outcome, Outcome::Missing)
        << "no folder";
    const SharedRead folder = readShared(utf8(m_folder), 0, 10);
    EXPECT_EQ(folder.outcome, Outcome::Failed) << "a folder is no file to read";
    EXPECT_FALSE(folder.error.empty()) << "and says why";
}

TEST_F(SharedFile, IdentityStaysThroughAnAppendAndChangesWithARenameOver)
{
    write("state.txt", "coo=1\n");
    const std::string first = readShared(file("state.txt"), 0, 0).identity;
    EXPECT_EQ(readShared(file("state.txt"), 0, 0).identity, first) << "read again";

    {
        fiscal::os::AppendFile append;
        ASSERT_EQ(append.open(file("state.txt")), "");
        append.appendLine("more");
    }
    const SharedRead appended = readShared(file("state.txt"), 0, 100);
    EXPECT_EQ(appended.identity, first) << "an append keeps the file";
    EXPECT_EQ(appended.bytes, "coo=1\nmore\n");

    ASSERT_EQ(fiscal::os::replaceFile(file("state.txt"), file("state.tmp"), "coo=2\n"), "");
    const SharedRead replaced = readShared(file("state.txt"), 0, 100);
    EXPECT_NE(replaced.identity, first) << "a file renamed over it is another file";
    EXPECT_EQ(replaced.bytes, "coo=2\n");
}

std::string renameOver(const std::string &path, const std::string &content)
{
    return fiscal::os::replaceFile(path, path + ".tmp", content);
}

std::string appendTo(const std::string &path, const std::string &line)
{
    fiscal::os::AppendFile file;
    std::string error = file.open(path);
    file.appendLine(line);
    return error.empty() ? "" : "cannot open to append: " + error;
}

std::string deleteFile(const std::string &path)
{
    return ::DeleteFileW(fiscal::os::win32::wide(path).c_str()) ? "" : "cannot delete";
}

// A handle opened as the window opens its files, held: the driver's
// appends and deletes go on. Each row also opens the file sharing all but
// the one right the writer needs, and there the writer fails, so the
// sharing checked is one the system really enforces.
TEST_F(SharedFile, AHeldHandleHindersNoAppendOrDelete)
{
    constexpr DWORD kAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const struct {
        const char *label;
        std::function<std::string(const std::string &)> act;
        DWORD needs;        // the sharing the writer needs
        const char *after;  // the file's text after it; null: gone
    } rows[] = {
        {"a line appended", [](const std::string &p) { return appendTo(p, "line"); },
         FILE_SHARE_WRITE, "old\nline\n"},
        {"the file deleted", deleteFile, FILE_SHARE_DELETE, nullptr},
    };
    for (const auto &row : rows) {
        write("journal.txt", "old\n");
        const HANDLE lacking = ::CreateFileW(wideFile("journal.txt").c_str(), GENERIC_READ,
                                             kAll & ~row.needs, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(lacking, INVALID_HANDLE_VALUE) << row.label;
        EXPECT_NE(row.act(file("journal.txt")), "") << row.label << ": refused without the sharing";
        ::CloseHandle(lacking);

        write("journal.txt", "old\n");
        const HANDLE reader = win32::openShared(wideFile("journal.txt"));
        ASSERT_NE(reader, INVALID_HANDLE_VALUE) << row.label;
        EXPECT_EQ(row.act(file("journal.txt")), "") << row.label << " while the window reads";
        ::CloseHandle(reader);
        const SharedRead now = readShared(file("journal.txt"), 0, 100);
        if (row.after) {
            EXPECT_EQ(now.bytes, row.after) << row.label;
        } else {
            EXPECT_EQ(now.outcome, Outcome::Missing) << row.label;
        }
    }
}

// A reader as the window is one: woken by each change of the folder, it
// reads the state file and the journal's new part. Windows refuses to
// rename over a file while anyone has it open, so replaceFile has to
// outlast such a read; every driver write must succeed whenever it comes.
struct Reader {
    std::string state, journal;
    std::atomic<bool> stop{false};
    std::atomic<int> stateReads{0}, journalReads{0};
    std::atomic<int> torn{0};  // a state read that was not one whole text
};

DWORD WINAPI readOnEachChange(void *parameter)
{
    auto &reader = *static_cast<Reader *>(parameter);
    ChangeWatch watch({reader.state, reader.journal});
    if (!watch.notifies())
        return 1;
    std::uint64_t journalOffset = 0;
    // Looks at the stop between its waits, at least every 50 ms.
    while (!reader.stop) {
        if (watch.wait(50) != ChangeWatch::Woke::Change)
            continue;
        const SharedRead state = readShared(reader.state, 0, 1 << 16);
        if (state.outcome == Outcome::Read) {
            ++reader.stateReads;
            if (state.bytes.empty() || state.bytes.back() != '\n' || state.bytes.front() != 'c')
                ++reader.torn;
        }
        const SharedRead journal = readShared(reader.journal, journalOffset, 1 << 16);
        if (journal.outcome == Outcome::Read && !journal.bytes.empty()) {
            ++reader.journalReads;
            journalOffset += journal.bytes.size();
        }
    }
    return 0;
}

TEST_F(SharedFile, AWindowReadingOnEachChangeHindersNoRenameOrAppend)
{
    write("state.txt", "coo=0\n");
    write("journal.txt", "");
    Reader reader{file("state.txt"), file("journal.txt")};
    const HANDLE thread = ::CreateThread(nullptr, 0, readOnEachChange, &reader, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    fiscal::os::AppendFile append;
    ASSERT_EQ(append.open(file("journal.txt")), "");
    int failures = 0, steps = 0;
    std::string firstFailure;
    // A driver's commands one after another; on until the reader has read
    // often enough while they came (it wakes at its own pace).
    for (int step = 1; step <= 200 || reader.stateReads < 30 || reader.journalReads < 30; ++step) {
        steps = step;
        const std::string error =
            renameOver(file("state.txt"), "coo=" + std::to_string(step) + "\n");
        if (!error.empty() && failures++ == 0)
            firstFailure = error;
        append.appendLine("call " + std::to_string(step));
        if (step == 20000)
            break;
    }
    reader.stop = true;
    ::WaitForSingleObject(thread, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeThread(thread, &exitCode);
    ::CloseHandle(thread);
    ASSERT_EQ(exitCode, 0u) << "the reader's folder notifies";
    EXPECT_EQ(failures, 0) << "renames over the file refused, the first: " << firstFailure;
    EXPECT_GE(reader.stateReads, 30) << "the reader read while the file was renamed over";
    EXPECT_GE(reader.journalReads, 30) << "the reader read while lines were appended";
    EXPECT_EQ(reader.torn, 0) << "each read saw one whole text";
    const SharedRead all = readShared(file("journal.txt"), 0, 1 << 20);
    EXPECT_EQ(std::count(all.bytes.begin(), all.bytes.end(), '\n'), steps)
        << "every append landed";
}

}  // namespace
}  // namespace impressora
