/*
 * Keeps the rows of saved states found beside a state file and turns each save or restore into an
 * answer: a flag and a sentence in Portuguese. The rows are filled on construction and replaced by
 * each reload(), which a save also calls. The vprinter calls report trouble as text, and an empty
 * string is taken as success.
 */
#include "snapshotlist.h"

#include <algorithm>
#include <utility>

#include "snapshots.h"

namespace impressora {
namespace {

constexpr const char *kNoState = "esta impressora não guarda sua memória em arquivo";

std::string quoted(std::string_view name) { return "“" + std::string(name) + "”"; }

}  // namespace

SnapshotList::SnapshotList(std::string statePath) : m_statePath(std::move(statePath)) { reload(); }

bool SnapshotList::reload()
{
    std::vector<SnapshotRow> rows;
    if (!m_statePath.empty())
        for (const vprinter::SnapshotEntry &entry :
             vprinter::listSnapshots(vprinter::snapshotPlaces(m_statePath)))
            rows.push_back({entry.name, entry.shipped ? entry.name + " (pronto)" : entry.name,
                            entry.shipped});
    // `shown` is left out, as it follows from these two fields.
    const auto same = [](const SnapshotRow &a, const SnapshotRow &b) {
        return a.name == b.name && a.shipped == b.shipped;
    };
    // This form compares lengths too, so a row added or removed at the end counts as a change, and
    // so does a new order.
    const bool changed = !std::equal(rows.begin(), rows.end(), m_rows.begin(), m_rows.end(), same);
    m_rows = std::move(rows);
    return changed;
}

SnapshotAnswer SnapshotList::save(std::string_view name)
{
    if (m_statePath.empty())
        return {false, std::string("Não foi possível salvar: ") + kNoState};
    if (std::string why = vprinter::checkSnapshotName(name); !why.empty())
        return {false, "Nome inválido: " + why};
    const std::string why =
        vprinter::saveSnapshot(m_statePath, vprinter::snapshotPlaces(m_statePath), name);
    // Done before the result is looked at, so the rows follow the folders even after a failed
    // save.
    reload();
    if (!why.empty())
        return {false, "Não foi possível salvar: " + why};
    return {true, "Estado salvo como " + quoted(name) + "."};
}

std::string SnapshotList::restoreQuestion(std::string_view name) const
{
    return "Restaurar o estado " + quoted(name) +
           "? A memória fiscal atual da impressora será substituída por ele.";
}

SnapshotAnswer SnapshotList::restore(std::string_view name)
{
    if (m_statePath.empty())
        return {false, std::string("Não foi possível restaurar: ") + kNoState};
    if (name.empty())
        return {false, "Escolha um estado salvo para restaurar."};
    const std::string why =
        vprinter::restoreSnapshot(m_statePath, vprinter::snapshotPlaces(m_statePath), name);
    if (!why.empty())
        return {false, "Não foi possível restaurar: " + why};
    return {true, "Estado " + quoted(name) + " restaurado."};
}

}  // namespace impressora
