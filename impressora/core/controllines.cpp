/*
 * Joins the control file's text with the status file's text and turns the outcome into rows a
 * window can show. controlLineStates does the joining, controlLineRows gives each result its word
 * and tone, and lineProblems folds the unreadable rows into one message. refusedLine stands apart:
 * it judges a single typed line, ending in the same check that unread lines get. Nothing is kept
 * between calls, so both texts are parsed afresh each time.
 */
#include "controllines.h"

#include <map>

#include "control.h"
#include "trimmed.h"
#include "utf8.h"

namespace impressora {
namespace {

using vprinter::LineState;

struct StateLook {
    const char *word;
    LineTone tone;
};

// The return after the switch serves a value outside the named states, shown as "?" with the
// unread tone.
StateLook lookOf(LineState state)
{
    switch (state) {
    case LineState::Waiting: return {"aguardando", LineTone::Waiting};
    case LineState::Active: return {"ativa", LineTone::Active};
    case LineState::Spent: return {"esgotada", LineTone::Spent};
    case LineState::Unreadable: return {"ilegível", LineTone::Unreadable};
    }
    return {"?", LineTone::Unread};
}

constexpr const char *kUnread = "ainda não lida";

}  // namespace

std::vector<ControlLineState> controlLineStates(std::string_view controlText,
                                                std::string_view statusText)
{
    // Keyed by line number; emplace keeps the first entry if two carry the same number.
    std::map<int, vprinter::ControlLineStatus> known;
    for (vprinter::ControlLineStatus &status : vprinter::parseControlStatus(statusText))
        known.emplace(status.line, std::move(status));
    std::vector<ControlLineState> lines;
    vprinter::forEachControlLine(controlText, [&](int number, std::string_view line) {
        ControlLineState state;
        const auto status = known.find(number);
        if (status != known.end() && status->second.text == line) {
            state.status = status->second;
            state.read = true;
        } else {
            state.status.line = number;
            state.status.text = line;
            state.status.problem = vprinter::checkControlLine(line);
            state.status.state =
                state.status.problem.empty() ? LineState::Waiting : LineState::Unreadable;
        }
        lines.push_back(std::move(state));
    });
    return lines;
}

std::vector<ControlLineRow> controlLineRows(std::string_view controlText, std::string_view statusText)
{
    std::vector<ControlLineRow> rows;
    for (const ControlLineState &state : controlLineStates(controlText, statusText)) {
        ControlLineRow row;
        row.line = state.status.line;
        row.text = state.status.text;
        row.problem = state.status.problem;
        if (state.read || state.status.state == LineState::Unreadable) {
            // A line the printer has not read yet but cannot read either: the
            // window tells what the printer will.
            const StateLook look = lookOf(state.status.state);
            row.state = look.word;
            row.tone = look.tone;
        } else {
            row.state = kUnread;
            row.tone = LineTone::Unread;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A row without a stated problem shows its own text instead, so the message never ends at the
// colon.
std::string lineProblems(const std::vector<ControlLineRow> &rows)
{
    std::string text;
    for (const ControlLineRow &row : rows)
        if (row.tone == LineTone::Unreadable)
            text += (text.empty() ? "" : "\n") + std::string("Linha ") + std::to_string(row.line) +
                    " ilegível: " + (row.problem.empty() ? row.text : row.problem);
    return text;
}

std::string refusedLine(std::string_view line)
{
    const std::string_view text = fiscal::text::trimmed(line);
    if (text.empty())
        return "a linha está vazia";
    // Tested on the trimmed text, so a break found here has something on both sides of it.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return "uma condição por vez, numa linha só";
    if (text.front() == '#')
        return "um comentário não é uma condição";
    return vprinter::checkControlLine(text);
}

}  // namespace impressora
