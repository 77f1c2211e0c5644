#include "session.h"

#include <future>
#include <utility>

#include "faces.h"
#include "nextread.h"

namespace impressora {
namespace {

// The state and control files are small; anything this long is not one.
constexpr std::size_t kWholeFileLimit = 16 << 20;

}  // namespace

Session::Session(PrinterFiles files)
    : m_files(std::move(files)), m_tapeFile(m_files.tape), m_journalFile(m_files.journal),
      m_snapshots(m_files.state)
{
    // A row's line, and a tape block not used lately, are read again from
    // the file: a journal of a million calls, or a tape of a million lines,
    // is not kept in memory.
    m_calls.readLinesFrom(m_files.journal);
    if (!m_files.tape.empty())
        m_tape.readLinesFrom(m_files.tape);
}

bool Session::readWhole(const std::string &path, WholeFile &file)
{
    const SharedRead got = readShared(path, 0, kWholeFileLimit);
    if (got.outcome == SharedRead::Outcome::Failed) {
        // Unreadable for now (being replaced, locked): what was read stays.
        return false;
    }
    const bool missing = got.outcome == SharedRead::Outcome::Missing;
    if (file.read && missing == file.missing && got.bytes == file.text)
        return false;
    file.read = true;
    file.missing = missing;
    file.text = got.bytes;
    return true;
}

void Session::readTape(Refreshed &refreshed)
{
    if (m_files.tape.empty())
        return;
    FileUpdate update = m_tapeFile.read();
    if (update.restarted) {
        m_tape.clear();
        refreshed.tape = refreshed.tapeRestarted = true;
    }
    if (!update.text.empty()) {
        m_tape.append(update.text);
        refreshed.tape = true;
    }
    refreshed.more |= m_tapeFile.more();
    m_tapeFile.settle();
}

void Session::readJournal(Refreshed &refreshed)
{
    if (m_files.journal.empty())
        return;
    const std::size_t runningBefore = m_calls.runningCount();
    FileUpdate update = m_journalFile.read();
    if (update.restarted) {
        m_calls.clear();
        refreshed.calls = refreshed.callsRestarted = true;
    }
    if (!update.text.empty()) {
        m_calls.append(update.text);
        refreshed.calls = true;
    }
    // A running call's time so far moves on with nothing written.
    refreshed.calls |= runningBefore > 0 || m_calls.runningCount() > 0;
    refreshed.more |= m_journalFile.more();
    m_journalFile.settle();
}

void Session::readSideBySide(Refreshed &refreshed)
{
    Refreshed tape;
    auto tapeRead = std::async(std::launch::async, [&] { readTape(tape); });
    readJournal(refreshed);
    tapeRead.get();
    refreshed.tape = tape.tape;
    refreshed.tapeRestarted = tape.tapeRestarted;
    refreshed.more |= tape.more;
}

Refreshed Session::refresh()
{
    return m_shown.show(read());
}

std::optional<std::chrono::milliseconds> Session::nextRead(bool watchNotifies) const
{
    return nextReadDelay(watchNotifies, partsPending(), m_calls.runningCount());
}

Refreshed Session::read()
{
    Refreshed refreshed;
    // While a large file comes in parts, only what has parts left is read
    // (each file opened costs, under Wine most); the rest once they are in.
    const bool tapeInParts = m_tapeFile.more(), journalInParts = m_journalFile.more();
    const bool inParts = tapeInParts || journalInParts;
    const bool tape = !inParts || tapeInParts, journal = !inParts || journalInParts;
    // The tape and the journal share nothing: both large, they are read
    // side by side from their second part on. A small printer, or a line
    // or two appended, is read here: a thread costs more than that.
    if (tapeInParts && journalInParts) {
        readSideBySide(refreshed);
    } else {
        if (tape)
            readTape(refreshed);
        if (journal)
            readJournal(refreshed);
    }
    if (inParts && refreshed.more)
        return refreshed;
    if (inParts && !tapeInParts)
        readTape(refreshed);
    if (inParts && !journalInParts)
        readJournal(refreshed);
    if (!m_files.state.empty() && readWhole(m_files.state, m_state)) {
        m_memory.update(m_state.text, m_state.missing);
        m_snapshots.reload();
        refreshed.memory = true;
    }
    if (!m_files.control.empty()) {
        // The printer's status file, beside the control file, says how each line stands.
        const bool control = readWhole(m_files.control, m_control);
        const bool status = readWhole(vprinter::controlStatusPath(m_files.control), m_status);
        if (control)
            m_conditions = parseConditions(m_control.missing ? std::string() : m_control.text);
        if (control || status) {
            showLines();
            refreshed.conditions = true;
        }
    }
    return refreshed;
}

void Session::showLines()
{
    m_lines = controlLineRows(m_control.missing ? std::string_view() : m_control.text,
                              m_status.missing ? std::string_view() : m_status.text);
}

std::string Session::setConditions(const Conditions &conditions)
{
    std::string error = setSwitches(m_files.control, conditions);
    if (error.empty())
        m_conditions = conditions;
    return error;
}

ControlEdit Session::addControlLine(std::string_view line)
{
    if (std::string why = refusedLine(line); !why.empty())
        return {std::move(why), true};
    return {addControlLines(m_files.control, {std::string(line)})};
}

ControlEdit Session::removeControlLine(const ControlLineRow &row)
{
    // Against the file as it is now: an edit made meanwhile may have moved it.
    WholeFile now;
    readWhole(m_files.control, now);
    for (const ControlLineRow &there : controlLineRows(now.missing ? std::string_view() : now.text, {}))
        if (there.line == row.line && there.text == row.text)
            return {removeControlLines(m_files.control, {row.line})};
    return {"a linha " + std::to_string(row.line) + " mudou no arquivo; veja a lista de novo", true};
}

std::vector<std::size_t> linesBeforeCuts(const Tape &tape, const std::vector<std::uint64_t> &offsets)
{
    std::vector<std::size_t> cuts;
    for (const std::uint64_t offset : offsets) {
        std::size_t before = 0;
        if (offset > 0) {
            const std::size_t last = tape.lineAtOffset(offset - 1);
            if (last >= tape.lineCount())
                continue;  // a tape not read that far (or started again since)
            before = last + 1;
        }
        if (cuts.empty() || cuts.back() != before)
            cuts.push_back(before);
    }
    return cuts;
}

std::vector<std::size_t> Session::powerCuts() const
{
    return linesBeforeCuts(m_tape, m_calls.powerCuts());
}

std::optional<std::size_t> Session::callOfLine(std::size_t tapeLine) const
{
    if (tapeLine >= m_tape.lineCount())
        return std::nullopt;
    return m_calls.callPrinting(m_tape.offsetOfLine(tapeLine));
}

std::pair<std::size_t, std::size_t> Session::linesOfCall(std::size_t index) const
{
    const auto printed = m_calls.printed(index);
    if (!printed || printed->first >= printed->second)
        return {0, 0};
    const std::size_t first = m_tape.lineAtOffset(printed->first);
    if (first >= m_tape.lineCount())
        return {0, 0};
    std::size_t last = m_tape.lineAtOffset(printed->second - 1);
    if (last >= m_tape.lineCount())
        last = m_tape.lineCount() - 1;
    return {first, last - first + 1};
}

std::string Session::face() const
{
    for (const std::string &function : m_calls.functions())
        if (const fiscal::faces::Face *face = fiscal::faces::faceOf(function))
            return std::string(face->name);
    return std::string(fiscal::faces::dllmarv3Face().name);
}

}  // namespace impressora
