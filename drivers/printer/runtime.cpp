/*
 * Wraps each driver call with persistence, simulated conditions and journalling. beginCall()
 * resets the notes and fetches the call's conditions, command() runs the printer's work under the
 * state file's lock, and journal() writes the outcome with the notes gathered in between. Within
 * command(), printed lines wait in HeldPaper until the new memory is saved, so tape and state file
 * agree; a failed save drops the lines and restores the memory. A power cut restores it too, but
 * lets part of the lines out.
 */
#include "runtime.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "files.h"
#include "process.h"

namespace vprinter {

void HeldPaper::printLine(std::string_view line)
{
    if (m_holding)
        m_lines.emplace_back(line);
    else
        m_target.printLine(line);
}

void HeldPaper::release()
{
    for (const std::string &line : m_lines)
        m_target.printLine(line);
    discard();
}

void HeldPaper::cut()
{
    // Keeps the first half, rounded up, as if the power failed while printing: 5 lines leave 3,
    // and a single line still prints.
    m_lines.resize((m_lines.size() + 1) / 2);
    release();
}

void HeldPaper::discard()
{
    m_lines.clear();
    m_holding = false;
}

namespace {

// The steady clock does not jump when the system time is changed. Its values serve for
// differences, not as times of day.
long long steadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::unique_ptr<Paper> openPaper(const Settings &settings, fiscal::os::AppendFile &tape,
                                 fiscal::os::AppendFile &journal, TapeFile *&tapePaper)
{
    // A tape or journal that fails to open gives a warning and is then done without; the printer
    // still runs.
    if (!settings.tapePath.empty()) {
        if (std::string error = tape.open(settings.tapePath); !error.empty())
            warn("VIRTUAL_PRINTER_TAPE",
                 "cannot write \"" + settings.tapePath + "\" (" + error + "); printing nowhere");
    }
    if (!settings.journalPath.empty()) {
        if (std::string error = journal.open(settings.journalPath); !error.empty())
            warn("VIRTUAL_PRINTER_JOURNAL", "cannot write \"" + settings.journalPath + "\" (" +
                                                error + "); keeping no journal");
    }
    if (!tape.isOpen())
        return std::make_unique<NoPaper>();
    auto paper = std::make_unique<TapeFile>(tape);
    // A plain pointer to the object that the returned unique_ptr owns. It is not set when the
    // paper is NoPaper, so users of m_tape test it first.
    tapePaper = paper.get();
    return paper;
}

// " (line 3)" for a condition a scheduled line switched on.
std::string lineSuffix(int line) { return line ? " (line " + std::to_string(line) + ")" : ""; }

}  // namespace

// Members are initialised in the order the class declares them, not in the order written here. The
// settings must come before the clock and paper, both files and m_tape before m_paper, and m_paper
// before m_heldPaper.
Runtime::Runtime(Settings settings)
    : m_settings(std::move(settings)),
      m_clock(m_settings.clockStart),
      m_paper(openPaper(m_settings, m_tapeFile, m_journalFile, m_tape)),
      m_heldPaper(*m_paper)
{
    if (!m_settings.statePath.empty())
        m_store.emplace(m_settings.statePath);
    if (!m_settings.controlPath.empty())
        m_control.emplace(m_settings.controlPath);
}

void Runtime::beginCall(const char *function)
{
    // Drops notes and a tape range left by an earlier call that never reached journal(), so they
    // are not credited to this one.
    m_notes.clear();
    if (m_tape)
        m_tape->takePrinted();
    if (m_settings.journalTimes)
        m_callStart = steadyMicroseconds();
    const std::thread::id caller = std::this_thread::get_id();
    if (!m_firstThread)
        m_firstThread = caller;
    else if (caller != *m_firstThread)
        note("called from another thread than the first call");
    // Without a control file the conditions stay as they are and no call is cut or slowed.
    if (!m_control)
        return;
    const CallConditions &call = m_control->beginCall(function, steadyMicroseconds());
    m_conditions = call.conditions;
    m_conditionLines = call.lines;
    m_powerCut = call.powerCut;
    for (const std::string &problem : call.notes)
        note(problem);
    if (m_powerCut) {
        // The printer that answers next is a restarted one.
        m_poweredOn = false;
        noteCondition(conditionWord(Condition::PowerOff));
    }
    if (m_conditions.slowMilliseconds > 0) {
        note("slow " + std::to_string(m_conditions.slowMilliseconds) +
             lineSuffix(m_conditionLines[static_cast<std::size_t>(Condition::Slow)]));
        fiscal::os::sleepMilliseconds(m_conditions.slowMilliseconds);
    }
}

void Runtime::noteCondition(std::string_view word)
{
    for (int i = 0; i < kConditionCount; ++i)
        if (word == conditionWord(static_cast<Condition>(i))) {
            note(std::string(word) + lineSuffix(m_conditionLines[static_cast<std::size_t>(i)]));
            return;
        }
    // An empty word, meaning that no condition decided the answer, ends up here and is dropped by
    // note().
    note(std::string(word));
}

void Runtime::note(std::string text)
{
    if (!text.empty())
        m_notes.push_back(std::move(text));
}

void Runtime::reportBroken(const std::string &problem)
{
    note("state file \"" + m_store->path() + "\" cannot be read: " + problem);
    // The journal notes the problem on every call, but the warning appears only when its text
    // changes. command() clears m_lastProblem after a good read, so the same trouble coming back
    // warns again.
    if (problem != m_lastProblem)
        warn("VIRTUAL_PRINTER_STATE", "\"" + m_store->path() + "\" cannot be read (" + problem +
                                          "); the printer does not connect and the file is left "
                                          "as it is");
    m_lastProblem = problem;
}

std::int32_t Runtime::command(VirtualPrinter &printer, MemoryCodes codes,
                              const std::function<std::int32_t()> &body)
{
    // A cut in this very call does not stop here: the command must run first so that it can be
    // interrupted halfway.
    if (m_conditions.powerOff && !m_powerCut) {
        note("no power");
        return codes.noPower;
    }
    if (m_control) {
        printer.setPaperLevel(m_conditions.paperOut   ? PaperLevel::Out
                              : m_conditions.paperLow ? PaperLevel::Low
                                                      : PaperLevel::Enough);
        printer.setCoverOpen(m_conditions.coverOpen);
    }
    // Declared outside the block below so that it lives until the command returns. Reading,
    // changing and saving the memory then form one step towards other processes that use the same
    // file.
    fiscal::os::LockFile lock;
    bool loaded = false;
    if (m_store) {
        if (std::string error = m_store->lock(lock); !error.empty()) {
            note("fiscal memory not reached: " + error);
            return codes.writeFailed;
        }
        FiscalMemory stored;
        std::string problem;
        switch (m_store->load(stored, problem)) {
        case MemoryStore::Load::Loaded:
            printer.restore(std::move(stored));
            loaded = true;
            break;
        case MemoryStore::Load::Missing:
            // A new printer; one already running keeps what it has until written.
            if (m_poweredOn)
                printer.restore(freshMemory(m_clock.now(), m_settings.reductionLimit));
            break;
        case MemoryStore::Load::Broken:
            reportBroken(problem);
            return codes.unreadable;
        }
        m_lastProblem.clear();
    }
    if (!m_poweredOn && !loaded) {
        // A printer new this run holds the Z reductions the settings give it.
        FiscalMemory fresh = printer.memory();
        fresh.reductionLimit = m_settings.reductionLimit;
        printer.restore(std::move(fresh));
    }
    // Taken before powerOn(), so a first command always differs from it through the restart count
    // and is saved even if the printer refuses it.
    const FiscalMemory before = printer.memory();
    if (!m_poweredOn)
        printer.powerOn();
    m_heldPaper.hold();
    const std::int32_t code = body();
    // Collected before the power-cut and save branches, so the journal names the condition even
    // when the command is undone.
    noteCondition(printer.takeConditionNote());
    if (m_powerCut) {
        // Gone before the memory was written: it holds the last completed command.
        m_powerCut = false;
        // This undoes the restart count as well. m_poweredOn is still false, so the next command
        // that runs counts the start.
        printer.restore(before);
        m_heldPaper.cut();
        return codes.noPower;
    }
    // Unchanged memory is not written again, so a refused command or a plain query leaves the file
    // alone.
    if (m_store && printer.memory() != before) {
        if (std::string error = m_store->save(printer.memory()); !error.empty()) {
            printer.restore(before);
            m_heldPaper.discard();
            note("fiscal memory not written: " + error);
            return codes.writeFailed;
        }
    }
    // Set only after the save succeeded; a failed first command is thus still followed by a
    // counted start.
    m_poweredOn = true;
    m_heldPaper.release();
    return code;
}

std::optional<FaultKind> Runtime::faultArmed(const char *function,
                                             std::initializer_list<Arg> args)
{
    const auto &faults = m_settings.faults;
    // The first setting that names the function wins, so the order of the settings matters.
    const auto found = std::find_if(faults.begin(), faults.end(),
                                    [&](const FaultSetting &fault) { return fault.names(function); });
    if (found == faults.end())
        return std::nullopt;
    // Journalled here, before the caller acts on the fault.
    m_journalFile.appendLine(callLine(function, args, "fault"));
    return found->kind;
}

std::optional<std::int32_t> Runtime::nextScripted(const char *function)
{
    const auto found = m_settings.script.find(std::string_view(function));
    if (found == m_settings.script.end() || found->second.empty())
        return std::nullopt;
    // Each call uses up one code. With 5 and 0 queued, the first call gets 5, the second 0, and
    // the third no scripted answer.
    const std::int32_t code = found->second.front();
    found->second.pop_front();
    return code;
}

void Runtime::journal(const char *function, std::initializer_list<Arg> args, std::int32_t result,
                      bool scripted)
{
    // Notes and tape range are taken even when no journal is open, so they do not pile up.
    std::vector<std::string> notes = std::exchange(m_notes, {});
    const auto printed = m_tape ? m_tape->takePrinted() : std::nullopt;
    if (!m_journalFile.isOpen())
        return;
    // The tape bytes this call printed, for a reader to link lines to calls.
    if (printed)
        notes.insert(notes.begin(), "tape " + std::to_string(printed->first) + "-" +
                        std::to_string(printed->last));
    // When the call began and ended, for timing what a host does around it.
    if (m_settings.journalTimes)
        notes.push_back("us " + std::to_string(m_callStart) + "-" +
                        std::to_string(steadyMicroseconds()));
    std::string outcome = std::to_string(result);
    if (scripted)
        outcome += " (scripted)";
    // With 0 returned, tape bytes 100 to 149 and one note "no power", the outcome reads "0 [tape
    // 100-149; no power]".
    if (!notes.empty()) {
        outcome += " [";
        for (std::size_t i = 0; i < notes.size(); ++i)
            outcome += (i ? "; " : "") + notes[i];
        outcome += "]";
    }
    m_journalFile.appendLine(callLine(function, args, outcome));
}

}  // namespace vprinter
