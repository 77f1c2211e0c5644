// What a driver face needs around its printer: the settings, the clock, the
// tape and journal files, the state file, the control file, the scripted
// answers and the armed faults.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "files.h"
#include "clock.h"
#include "control.h"
#include "fault.h"
#include "journal.h"
#include "memorystore.h"
#include "paper.h"
#include "printer.h"
#include "schedule.h"
#include "settings.h"

namespace vprinter {

// Paper that keeps a command's lines until the command's memory is safely
// written, and drops them if it could not be.
class HeldPaper final : public Paper {
public:
    explicit HeldPaper(Paper &target) : m_target(target) {}
    void printLine(std::string_view line) override;
    void hold() { m_holding = true; }
    void release();
    void discard();
    // The power went off while printing: the first half of the held lines
    // (rounded up) reached the paper, the rest never will.
    void cut();

private:
    Paper &m_target;
    bool m_holding = false;
    std::vector<std::string> m_lines;
};

// A face's answers when the state file stands in the way.
struct MemoryCodes {
    std::int32_t unreadable;   // the file cannot be read
    std::int32_t writeFailed;  // the change could not be written
    std::int32_t noPower;      // the printer lost its power: it does not answer
};

class Runtime {
public:
    explicit Runtime(Settings settings);

    Paper &paper() { return m_heldPaper; }
    const Clock &clock() const { return m_clock; }
    // The offline setting, or the offline condition of this call.
    bool offline() const { return m_settings.offline || m_conditions.offline; }
    const Conditions &conditions() const { return m_conditions; }

    // Before each call of `function` (as exported): notes a call from
    // another thread than the first call's (drivers are not thread-safe),
    // follows the control file and waits if it says slow.
    void beginCall(const char *function);
    // Adds a note to this call's journal line.
    void note(std::string text);
    // Notes the condition `word` ("offline") that changed this call, with
    // the scheduled line that switched it on, if one did.
    void noteCondition(std::string_view word);

    // Runs one printer command: under the state file's lock, with the
    // printer's memory reloaded from it, and the change written back before
    // the answer. A change that cannot be written is undone (memory and
    // paper) and answered with codes.writeFailed; a file that cannot be
    // read is left alone and answered with codes.unreadable. Without power
    // it answers codes.noPower; in the call the power goes off in, the body
    // runs, part of its lines print and its change is lost.
    std::int32_t command(VirtualPrinter &printer, MemoryCodes codes,
                         const std::function<std::int32_t()> &body);

    // The fault `function` is set to raise, if any; the call is journalled first.
    std::optional<FaultKind> faultArmed(const char *function, std::initializer_list<Arg> args);
    // The next scripted code of `function`, taken off the script.
    std::optional<std::int32_t> nextScripted(const char *function);
    void journal(const char *function, std::initializer_list<Arg> args, std::int32_t result,
                 bool scripted);

private:
    void reportBroken(const std::string &problem);

    Settings m_settings;
    Clock m_clock;
    fiscal::os::AppendFile m_tapeFile;
    fiscal::os::AppendFile m_journalFile;
    TapeFile *m_tape = nullptr;  // m_paper, when it is the tape file (set with it)
    std::unique_ptr<Paper> m_paper;
    HeldPaper m_heldPaper;
    std::optional<MemoryStore> m_store;
    std::optional<ControlSchedule> m_control;
    Conditions m_conditions;
    std::array<int, kConditionCount> m_conditionLines{};  // ControlSchedule's CallConditions::lines
    bool m_powerCut = false;    // the power goes off in this call
    std::vector<std::string> m_notes;
    std::string m_lastProblem;  // the broken file's problem last reported
    bool m_poweredOn = false;   // this run's start is in the memory
    std::optional<std::thread::id> m_firstThread;
    long long m_callStart = 0;  // microseconds on the steady clock, with journalTimes
};

// A face and the runtime around it, made on first use so the settings are
// read then; reset() drops both so the next use starts afresh.
template <class Face>
class FaceInstance {
public:
    Runtime &runtime() { return parts().runtime; }
    Face &face() { return parts().face; }
    void reset() { m_parts.reset(); }

private:
    struct Parts {
        Runtime runtime{placedSettings()};
        Face face{runtime};
    };
    Parts &parts()
    {
        if (!m_parts)
            m_parts.emplace();
        return *m_parts;
    }
    std::optional<Parts> m_parts;

    static Settings placedSettings()
    {
        Settings settings = settingsFromEnvironment();
        placeUnnamedFiles(settings);
        return settings;
    }
};

}  // namespace vprinter
