// What a refresh shows, in the core's order: the power-cut marks after the
// tape or the calls, the common lines just before the calls, the newest
// unreadable journal line after them; each window only carries the steps out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch.h"
#include "sessionview.h"

namespace {

using impressora::test::Scratch;

// Writes down each step as it is asked for.
class Recorded final : public impressora::SessionView {
public:
    // In the order of the calls, which is what the test compares; nothing is sorted or merged.
    std::vector<std::string> steps;

    void showMemory() override { steps.push_back("memory"); }
    void showConditions() override { steps.push_back("conditions"); }
    void showTape(bool restarted) override { steps.push_back(restarted ? "tape restarted" : "tape"); }
    void showPowerCuts(const std::vector<std::size_t> &cuts) override
    {
        // Only the number of cuts is noted, so "cuts 0" also shows that the step was asked for
        // with nothing to mark.
        steps.push_back("cuts " + std::to_string(cuts.size()));
    }
    void offerCommonLines() override { steps.push_back("common lines"); }
    void showCalls(bool restarted) override { steps.push_back(restarted ? "calls restarted" : "calls"); }
    void showJournalProblem(const std::string &problem) override { steps.push_back("problem " + problem); }
};

using Steps = std::vector<std::string>;

// One Session goes through the rows in turn, so each row shows just what its own write changed,
// and rows build on earlier ones: "linha 2" is the second journal line because the row before
// appended the first.
TEST(SessionView, EachChangeShowsItsPanesInTheCoresOrder)
{
    Scratch scratch;
    const impressora::PrinterFiles files = impressora::filesInFolder(scratch.folder());
    // The tape and the journal exist, empty, before the session is made; the state file first
    // appears when its row writes it.
    Scratch::write(files.tape, "");
    Scratch::write(files.journal, "");
    impressora::Session session(files);
    // Takes the steps of the first read, which would otherwise be mixed into the first row's.
    Recorded settled;
    impressora::refreshInto(session, settled);  // whatever the first read shows

    // shown holds the beginnings of the steps, so the wording after "problem linha 2: " is left
    // open. In the last row "X\n" takes the place of "CUPOM FISCAL\n": the file is shorter than
    // what was already read, and the tape has to say it restarted.
    const struct {
        const char *name;
        std::string path;
        std::string appended;
        bool replace;
        Steps shown;
    } rows[] = {
        {"a printed line: the paper, then its marks", files.tape, "CUPOM FISCAL\n", false, {"tape", "cuts 0"}},
        {"a call: the marks, the common lines, the calls", files.journal, "AbreGaveta() = 0\n", false,
         {"cuts 0", "common lines", "calls"}},
        {"a line that is no call: told after the calls", files.journal, "no call here\n", false,
         {"cuts 0", "common lines", "calls", "problem linha 2: "}},
        {"the fiscal memory: its pane alone", files.state, "coo=1\n", true, {"memory"}},
        {"the tape begun again: shown as restarted", files.tape, "X\n", true, {"tape restarted", "cuts 0"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.replace)
            Scratch::write(row.path, row.appended);
        else
            Scratch::append(row.path, row.appended);
        Recorded view;
        impressora::refreshInto(session, view);
        // An ASSERT, since the loop below indexes view.steps by the expected size and would run
        // past its end if fewer steps came.
        ASSERT_EQ(view.steps.size(), row.shown.size()) << ::testing::PrintToString(view.steps);
        for (std::size_t i = 0; i < row.shown.size(); ++i)
            EXPECT_TRUE(view.steps[i].starts_with(row.shown[i]))
                << "step " << i << ": expected \"" << row.shown[i] << "…\", got \"" << view.steps[i] << '"';
    }
}

}  // namespace
