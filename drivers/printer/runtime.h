// What a driver face needs around its printer: the settings, the tape and
// journal files, the scripted answers and the armed faults.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

#include "appendfile.h"
#include "fault.h"
#include "journal.h"
#include "paper.h"
#include "settings.h"

namespace vprinter {

class Runtime {
public:
    explicit Runtime(Settings settings);

    Paper &paper() { return *m_paper; }
    bool offline() const { return m_settings.offline; }

    // The fault `function` is set to raise, if any; the call is journalled first.
    std::optional<FaultKind> faultArmed(const char *function, std::initializer_list<Arg> args);
    // The next scripted code of `function`, taken off the script.
    std::optional<std::int32_t> nextScripted(const char *function);
    void journal(const char *function, std::initializer_list<Arg> args, std::int32_t result,
                 bool scripted);

private:
    Settings m_settings;
    AppendFile m_tapeFile;
    AppendFile m_journalFile;
    std::unique_ptr<Paper> m_paper;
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
        Runtime runtime{settingsFromEnvironment()};
        Face face{runtime};
    };
    Parts &parts()
    {
        if (!m_parts)
            m_parts.emplace();
        return *m_parts;
    }
    std::optional<Parts> m_parts;
};

// Runs one face call: a scripted code if one is queued, otherwise `body`;
// either way the call is journalled before it returns.
template <class Body>
std::int32_t runCall(Runtime &runtime, const char *function, std::initializer_list<Arg> args,
                     Body &&body)
{
    if (auto code = runtime.nextScripted(function)) {
        runtime.journal(function, args, *code, true);
        return *code;
    }
    const std::int32_t result = body();
    runtime.journal(function, args, result, false);
    return result;
}

}  // namespace vprinter
