#include "controllines.h"

#include <map>

#include "control.h"
#include "trimmed.h"
#include "utf8.h"

namespace viewer {
namespace {

using vprinter::LineState;

struct StateLook {
    const char *word;
    LineTone tone;
};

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

std::vector<ControlLineRow> controlLineRows(std::string_view controlText, std::string_view statusText)
{
    std::map<int, vprinter::ControlLineStatus> known;
    for (vprinter::ControlLineStatus &status : vprinter::parseControlStatus(statusText))
        known.emplace(status.line, std::move(status));

    std::vector<ControlLineRow> rows;
    std::string_view rest = controlText;
    if (rest.starts_with(fiscal::text::kUtf8Bom))
        rest.remove_prefix(fiscal::text::kUtf8Bom.size());
    for (int number = 1; !rest.empty(); ++number) {
        const auto newline = rest.find('\n');
        const std::string_view line = fiscal::text::trimmed(rest.substr(0, newline));
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        if (line.empty() || line.front() == '#')
            continue;
        ControlLineRow row;
        row.line = number;
        row.text = line;
        const auto status = known.find(number);
        if (status != known.end() && status->second.text == line) {
            const StateLook look = lookOf(status->second.state);
            row.state = look.word;
            row.tone = look.tone;
            row.problem = status->second.problem;
        } else if (std::string why = vprinter::checkControlLine(line); !why.empty()) {
            // Not read by the printer yet (or its status file is behind): the
            // window tells what the printer will.
            const StateLook look = lookOf(LineState::Unreadable);
            row.state = look.word;
            row.tone = look.tone;
            row.problem = std::move(why);
        } else {
            row.state = kUnread;
            row.tone = LineTone::Unread;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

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
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return "uma condição por vez, numa linha só";
    if (text.front() == '#')
        return "um comentário não é uma condição";
    return vprinter::checkControlLine(text);
}

}  // namespace viewer
