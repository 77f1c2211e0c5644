// The replay made in this process against a driver that is not our
// stand-in: the question before lasting calls, the guard bytes around an
// out-buffer, and journals that cannot be replayed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "run.h"

namespace {

// Stands in for the user: present() says whether there is anyone to ask, and ask() gives a fixed
// answer and keeps the question. An empty `asked` therefore means that the replay never asked, so
// each case needs a new object.
class AnsweringTerminal final : public replay::Terminal {
public:
    AnsweringTerminal(bool present, std::string answer) : m_present(present), m_answer(std::move(answer)) {}
    bool present() const override { return m_present; }
    std::string ask(const std::string &question) override
    {
        asked = question;
        return m_answer;
    }
    std::string asked;

private:
    bool m_present;
    std::string m_answer;
};

// A file's whole text.
std::string textOf(std::FILE *file)
{
    // The replay leaves the file position at its end, and C requires a repositioning between
    // writing to a stream and reading from it.
    std::rewind(file);
    std::string text;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file))
        text.append(buffer, got);
    return text;
}

// Each test has a folder named after itself, so tests run side by side do not overwrite each
// other's journal.
class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("replay-core-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Replays `journal` against the other driver; the exit status.
    int replay(const std::string &journal, replay::Terminal &terminal, bool yes = false,
               const std::string &driver = OTHER_DRIVER, bool json = false)
    {
        const auto path = (m_folder / "journal.txt").string();
        // Binary mode keeps the line ends as given. The temporary stream is closed at the end of
        // this statement, so the journal is complete on disk before run() opens it.
        std::ofstream(path, std::ios::binary) << journal;
        replay::Options options;
        options.journal = path;
        options.driver = driver;
        options.yes = yes;
        options.json = json;
        std::FILE *outFile = std::tmpfile();
        std::FILE *errFile = std::tmpfile();
        const int status = replay::run(options, terminal, outFile, errFile);
        // Both texts are read before the files are closed, because a tmpfile() disappears on
        // closing.
        out = textOf(outFile);
        err = textOf(errFile);
        std::fclose(outFile);
        std::fclose(errFile);
        return status;
    }

    // These hold the output of the latest replay only; check them before calling replay() again.
    std::string out, err;

private:
    std::filesystem::path m_folder;
};

const char kLasting[] = "AbreGaveta() = 0\nRelatorio_XZ(\"1\") = 0\nCargaAliquota(\"01\", \"1200\") = 0\n";

TEST_F(ReplayRun, LastingCallsAreListedAndAskedAboutBeforeAnyCall)
{
    // Status 0 means the replay was made and 2 that it was refused. An empty answer counts as no.
    const struct {
        bool terminal;
        const char *answer;
        bool yes;
        int status;
        bool asked;
    } rows[] = {
        {true, "y", false, 0, true},
        {true, "n", false, 2, true},
        {true, "", false, 2, true},
        {false, "", false, 2, false},  // nobody to ask: refused
        {false, "", true, 0, false},   // --yes
    };
    for (const auto &row : rows) {
        AnsweringTerminal terminal(row.terminal, row.answer);
        EXPECT_EQ(replay(kLasting, terminal, row.yes), row.status)
            << "terminal " << row.terminal << " answer '" << row.answer << "' yes " << row.yes << "\n" << err;
        EXPECT_EQ(!terminal.asked.empty(), row.asked) << err;
        if (!row.yes) {
            EXPECT_NE(err.find("line 2: Relatorio_XZ(\"1\"): Z reduction"), std::string::npos) << err;
            EXPECT_NE(err.find("line 3: CargaAliquota(\"01\", \"1200\"): loads a tax rate"),
                      std::string::npos) << err;
            // Listing harmless calls too would bury the ones the user has to decide about.
            EXPECT_EQ(err.find("AbreGaveta"), std::string::npos) << "not lasting: " << err;
        }
        // The outcome is read from the output: any call made is reported there, so a refusal must
        // leave it empty.
        EXPECT_EQ(out.empty(), row.status == 2) << "no call made when refused: " << out;
    }
}

TEST_F(ReplayRun, TapCallsOfTwoProcessesAreMadeInTheOrderTheyStarted)
{
    AnsweringTerminal terminal(false, "");
    // Process 8 starts first but returns last, so joining the lines yields the call of 7 before
    // that of 8. The replay has to put them back by start line.
    const std::string journal = "10:00:00.000 8 AbreGaveta() ...\n"
                                "10:00:00.001 7 LeRegistrador(\"18\", (buffer)) ...\n"
                                "10:00:00.002 7 LeRegistrador(\"18\", \"000001\") = 0 [1.000 ms]\n"
                                "10:00:00.003 8 AbreGaveta() = 0 [3.000 ms]\n";
    EXPECT_EQ(replay(journal, terminal, false, OTHER_DRIVER, true), 0) << out << err;
    // The "line" reported is that of the return, hence 4 before 3. Position 0 makes this the very
    // first thing printed.
    EXPECT_EQ(out.find("{\"call\":1,\"line\":4,\"function\":\"AbreGaveta\""), 0u) << out;
    EXPECT_NE(out.find("{\"call\":2,\"line\":3,\"function\":\"LeRegistrador\""), std::string::npos)
        << out;
}

TEST_F(ReplayRun, AnXReadingIsNotAskedAbout)
{
    AnsweringTerminal terminal(false, "");
    // The same function with "1" is a lasting call, so the argument decides and not the name
    // alone. With nobody to ask, a question would end in status 2.
    EXPECT_EQ(replay("Relatorio_XZ(\"0\") = 0\n", terminal), 0) << err;
    EXPECT_TRUE(err.empty()) << err;
}

TEST_F(ReplayRun, GuardBytesCatchWhatTheDriverDoesWithItsDestination)
{
    // The register name tells the other driver how to misbehave: "past" writes 30 bytes into 26,
    // "before" writes the byte ahead of the start, "nonul" fills all 26 and leaves no room for the
    // NUL, and "18" gets "000001". Status 1 means that the replay differed from the journal or the
    // driver broke the buffer's bounds.
    const struct {
        const char *reg;
        const char *recorded;
        int status;
        const char *reported;
    } rows[] = {
        {"18", "000001", 0, nullptr},
        {"18", "000002", 1, "out-buffer recorded \"000002\", replayed \"000001\""},
        {"none", "", 0, nullptr},  // nothing written reads as the journals' empty text
        {"past", "", 1, "out-buffer written outside its 26 bytes"},
        {"before", "", 1, "out-buffer written outside its 26 bytes (before its start)"},
        {"nonul", "", 1, "out-buffer left without its NUL within 26 bytes"},
    };
    for (const auto &row : rows) {
        AnsweringTerminal terminal(false, "");
        const std::string journal =
            "LeRegistrador(\"" + std::string(row.reg) + "\", \"" + row.recorded + "\") = 0\n";
        EXPECT_EQ(replay(journal, terminal), row.status) << journal << out << err;
        if (row.reported) {
            EXPECT_NE(out.find(row.reported), std::string::npos) << row.reported << "\n" << out;
        }
    }
}

TEST_F(ReplayRun, AJournalThatCannotBeReplayedIsRefusedNamingItsLine)
{
    // The checks go beyond parsing: argument count and kind, one driver face per journal, and
    // whether the loaded library has each function called.
    const struct {
        const char *journal;
        const char *error;
    } rows[] = {
        {"AbreGaveta() = 0\nAbreGaveta() = 0", "line 2: the last line is cut short (no line end)"},
        {"AbreGaveta() = 0\nAbreGaveta) = 0\n", "line 2: not a driver call"},
        {"AbreGaveta(1) = 0\n", "line 1: AbreGaveta takes 0 arguments, the journal has 1"},
        {"LeRegistrador(18, \"\") = 0\n", "line 1: argument 1 of LeRegistrador must be a text or null"},
        {"AbreGaveta() = 0\nDLLQ7_LimpaParams(0) = 0\n",
         "line 2: DLLQ7_LimpaParams is a DllQ7 function in a Dllmarv3 journal"},
        {"printf(\"x\") = 0\n", "line 1: printf is no function of either driver face"},
        {"\n", "holds no driver call"},
        {"AbreGaveta() = 0\nEstadoImpressora() = 33\n",
         "lacks EstadoImpressora, which the journal calls (line 2)"},
    };
    for (const auto &row : rows) {
        AnsweringTerminal terminal(false, "");
        EXPECT_EQ(replay(row.journal, terminal), 2) << row.journal;
        EXPECT_NE(err.find(row.error), std::string::npos) << "expected: " << row.error << "\ngot: " << err;
        // Several rows begin with a good call. Since nothing is printed, the whole journal is
        // checked before the first call is made.
        EXPECT_TRUE(out.empty()) << out;
    }
}

TEST_F(ReplayRun, ALibraryThatCannotBeLoadedIsRefusedWithTheLoadersWords)
{
    AnsweringTerminal terminal(false, "");
    // A bare name would leave the choice of library to the system's search path, so it is refused
    // before loading.
    EXPECT_EQ(replay("AbreGaveta() = 0\n", terminal, false, "Dllmarv3"), 2);
    EXPECT_NE(err.find("is not a full path"), std::string::npos) << err;
    const auto missing = (std::filesystem::temp_directory_path() / "no-such-driver.lib").string();
    EXPECT_EQ(replay("AbreGaveta() = 0\n", terminal, false, missing), 2);
    // What follows the colon is the system loader's own message, which differs between platforms,
    // so only the part before it is checked.
    EXPECT_NE(err.find("cannot be loaded: "), std::string::npos) << err;
}

}  // namespace
