// A large journal part is glanced on several threads and joined into calls
// in file order: read so, in one part or cut anywhere (inside a tap call's
// start and return lines among them), it shows what it shows read a line
// at a time: every row, the figures, the printed ranges, the power cuts,
// the running calls and the lines that cannot be read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calls.h"
#include "utf8.h"

namespace {

using impressora::Calls;

// A sale's worth of lines of every kind: the tap's calls from two
// processes overlapping, the stand-in's printing ones and a power cut, a
// line that cannot be read, an empty one, a Windows line end.
std::string roundOf(int round)
{
    const std::string at = "14:0" + std::to_string(round % 10) + ":05.";
    const auto ms = [&](int i) { return at + std::to_string(100 + i) + " "; };
    std::string text;
    text += ms(0) + "4711 DLLQ7_ExecutaComando(0, \"AbreCupomFiscal\") ...\n";
    text += ms(1) + "4712 DLLQ7_ExecutaComando(0, \"VendeItem\") ...\n";
    text += ms(2) + "4711 DLLQ7_ExecutaComando(0, \"AbreCupomFiscal\") = 0 [12.5 ms]\n";
    text += "VendaItem(\"0001\", \"X\") = 33 [tape " + std::to_string(round * 100) + "-" +
            std::to_string(round * 100 + 60) + "; us 0-" + std::to_string(1000 + round) + "]\n";
    text += ms(3) + "4712 DLLQ7_ExecutaComando(0, \"VendeItem\") = -10 [" +
            std::to_string(round % 7) + ".25 ms]\n";
    if (round % 5 == 0)
        text += "EstadoImpressora() = 33 [tape " + std::to_string(round * 100 + 60) + "-" +
                std::to_string(round * 100 + 80) + "; power-off]\n";
    if (round % 9 == 0)
        text += "this is no call\n";
    if (round % 11 == 0)
        text += "\n";
    text += "Relatorio_XZ(\"1\") = fault\r\n";
    text += "G() = 124\n";
    return text;
}

struct Journal {
    std::string text;
    std::vector<std::size_t> lineStarts;  // byte offsets
};

Journal journal()
{
    Journal made;
    made.text = std::string(fiscal::text::kUtf8Bom);
    for (int round = 0; made.text.size() < 900'000; ++round)
        made.text += roundOf(round);
    // A call still running at the end.
    made.text += "14:09:09.000 4713 DLLQ7_ExecutaComando(0, \"EmiteLeituraX\") ...\n";
    for (std::size_t at = 0; at < made.text.size(); at = made.text.find('\n', at) + 1)
        made.lineStarts.push_back(at);
    return made;
}

// Everything the pane shows of the calls, as one text to compare.
std::string shown(const Calls &calls)
{
    std::ostringstream out;
    out << "count " << calls.count() << " running " << calls.runningCount() << '\n';
    for (std::size_t i = 0; i < calls.count(); ++i) {
        const impressora::CallRow row = calls.row(i, 15 * 3'600'000);
        out << i << ' ' << row.time << '|' << row.function << '|' << row.arguments << '|'
            << row.answer << '|' << row.duration << '|' << row.notes << '|' << row.failed
            << row.running << row.slow << '|' << row.journalLine << '|';
        if (const auto printed = calls.printed(i))
            out << printed->first << '-' << printed->second << '>'
                << calls.callPrinting(printed->first).value_or(99999999);
        out << '\n';
    }
    for (const auto &figures : calls.summary()) {
        out << figures.function << ' ' << figures.calls << ' ' << figures.failures << ' '
            << figures.faults << ' ' << figures.running << ' ' << figures.timed << ' '
            << figures.shortest << ' ' << figures.median << ' ' << figures.p95 << ' '
            << figures.longest << ' ' << figures.total;
        for (const auto &[code, count] : figures.answers)
            out << ' ' << code << ':' << count;
        out << '\n';
    }
    for (const std::string &function : calls.functions())
        out << "function " << function << '\n';
    for (const std::uint64_t cut : calls.powerCuts())
        out << "cut " << cut << '\n';
    for (const std::string &problem : calls.problems())
        out << "problem " << problem << '\n';
    return out.str();
}

TEST(CallsInParts, AJournalReadInPartsShowsWhatItShowsReadALineAtATime)
{
    const Journal made = journal();
    const std::size_t lines = made.lineStarts.size();
    ASSERT_GT(lines, 3 * 4096u) << "parts long enough to be glanced on several threads";

    Calls byLine;
    for (std::size_t i = 0; i < lines; ++i) {
        const std::size_t end = i + 1 < lines ? made.lineStarts[i + 1] : made.text.size();
        byLine.append(std::string_view(made.text).substr(made.lineStarts[i], end - made.lineStarts[i]));
    }
    const std::string expected = shown(byLine);
    ASSERT_EQ(byLine.runningCount(), 1u);
    ASSERT_FALSE(byLine.powerCuts().empty());
    ASSERT_FALSE(byLine.problems().empty());
    ASSERT_NE(expected.find("4711"), std::string::npos) << "the tap's calls joined";

    // The line each part after the first starts at.
    const auto startOfTapCall = [&](std::size_t from) {
        for (std::size_t i = from; i < lines; ++i)
            if (std::string_view(made.text).substr(made.lineStarts[i]).find(" ...\n") <
                made.text.find('\n', made.lineStarts[i]) - made.lineStarts[i])
                return i + 1;  // between the start line and what follows it
        return from;
    };
    struct Case {
        const char *what;
        std::vector<std::size_t> cuts;
    };
    const std::vector<Case> cases = {
        {"one part", {}},
        {"a part of one line first", {1}},
        {"cut where a slice of lines ends", {4096 + 512}},
        {"cut a line past a slice's end", {4096 + 513}},
        {"cut inside a tap call's start and return", {startOfTapCall(5000)}},
        {"three parts, one too short to be glanced ahead",
         {startOfTapCall(4100), startOfTapCall(4100) + 100}},
        {"parts of 4096 lines", {4096, 8192, 12288}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        Calls inParts;
        std::size_t from = 0;
        std::vector<std::size_t> cuts = each.cuts;
        cuts.push_back(lines);
        for (const std::size_t cut : cuts) {
            const std::size_t begin = made.lineStarts[from];
            const std::size_t end = cut < lines ? made.lineStarts[cut] : made.text.size();
            inParts.append(std::string_view(made.text).substr(begin, end - begin));
            from = cut;
        }
        // The first line that differs, if any.
        std::istringstream got(shown(inParts)), wanted(expected);
        std::string gotLine, wantedLine;
        for (std::size_t line = 1; std::getline(wanted, wantedLine); ++line) {
            std::getline(got, gotLine);
            ASSERT_EQ(gotLine, wantedLine) << "shown line " << line;
        }
        EXPECT_FALSE(std::getline(got, gotLine)) << "nothing more shown: " << gotLine;
    }
}

}  // namespace
