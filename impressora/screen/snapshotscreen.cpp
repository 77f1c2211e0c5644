/*
 * Maps list rows to saved-state names and passes saves and restores to a borrowed SnapshotList,
 * keeping the text of the latest answer. The row lookups rest on picked(), which checks the row
 * against the list as it is now.
 */
#include "snapshotscreen.h"

namespace impressora {

void SnapshotScreen::setList(SnapshotList *list)
{
    m_list = list;
    m_answer.clear();
}

std::vector<std::string> SnapshotScreen::shown() const
{
    std::vector<std::string> lines;
    if (m_list != nullptr)
        for (const SnapshotRow &row : m_list->rows())
            lines.push_back(row.shown);
    return lines;
}

int SnapshotScreen::kept(int selected) const
{
    return picked(selected) ? selected : -1;
}

std::optional<std::string> SnapshotScreen::picked(int row) const
{
    if (m_list == nullptr || row < 0 || std::size_t(row) >= m_list->rows().size())
        return std::nullopt;
    return m_list->rows()[std::size_t(row)].name;
}

std::string SnapshotScreen::nameAt(int row) const { return picked(row).value_or(""); }

void SnapshotScreen::save(std::string_view name)
{
    if (m_list != nullptr)
        m_answer = m_list->save(name).text;
}

std::optional<std::string> SnapshotScreen::restoreQuestion(int row) const
{
    const std::string name = nameAt(row);
    if (name.empty())
        return std::nullopt;
    // A name that is not empty can only have come from the list, so m_list is set here.
    return m_list->restoreQuestion(name);
}

void SnapshotScreen::restore(int row)
{
    // A row that is not there passes on an empty name, and the list's reply to that becomes the
    // answer.
    if (m_list != nullptr)
        m_answer = m_list->restore(nameAt(row)).text;
}

}  // namespace impressora
