/*
 * Writes each driver call into the log as one line and then answers it with a preset result. The
 * functions the macro generates for LoggedCalls all go through record(), which logs first and may
 * then throw; RecordingDriver calls them and adds its own answers. It also remembers the value
 * pointers handed over as parameters, so that a command can check that their text is unchanged.
 */
#include "recordingdriver.h"

#include <string_view>

#include "faultguard.h"

namespace cupomtef::test {
namespace {

std::string shown(const char *value)
{
    return value == nullptr ? "null" : '"' + std::string(value) + '"';
}

std::string shown(std::int32_t number) { return std::to_string(number); }

// A call's log line: "IniciaDriver("COM1")".
struct CallLine {
    std::string_view function;

    template <class... Args>
    std::string operator()(Args... args) const
    {
        constexpr std::string_view kPrefix = "DLLQ7_";
        std::string line(function.starts_with(kPrefix) ? function.substr(kPrefix.size())
                                                       : function);
        line += '(';
        const char *separator = "";
        ((line += separator, line += shown(args), separator = ", "), ...);
        return line + ')';
    }
};

}  // namespace

void LoggedCalls::record(std::string line)
{
    // An empty faultAt has to be ruled out, since every line starts with the empty text. The match
    // is made before the line is moved into the log, and the throw comes last so that the faulting
    // call is logged too.
    const bool fault = !faultAt.empty() && line.starts_with(faultAt);
    m_log->push_back(std::move(line));
    if (fault)
        throw fiscal::DriverFault(faultText);
}

// args brings its own parentheses and so forms the call to CallLine's operator().
#define CUPOMTEF_LOGGED(name, params, args) \
    std::int32_t LoggedCalls::name params   \
    {                                       \
        record(CallLine{#name} args);       \
        return 0;                           \
    }
DLLQ7_FUNCTIONS(CUPOMTEF_LOGGED)
#undef CUPOMTEF_LOGGED

RecordingDriver::RecordingDriver(std::shared_ptr<Log> log) : LoggedCalls(std::move(log)) {}

std::int32_t RecordingDriver::DLLQ7_IniciaDriver(const char *port)
{
    LoggedCalls::DLLQ7_IniciaDriver(port);
    if (connectResults.empty())
        return 0;
    // Not reached when the logging call throws, so a faulted connect uses up no result.
    const std::int32_t result = connectResults.front();
    connectResults.pop_front();
    return result;
}

std::int32_t RecordingDriver::DLLQ7_EncerraDriver(std::int32_t handle)
{
    LoggedCalls::DLLQ7_EncerraDriver(handle);
    return closeResult;
}

std::int32_t RecordingDriver::DLLQ7_LimpaParams(std::int32_t reserved)
{
    LoggedCalls::DLLQ7_LimpaParams(reserved);
    m_pending.clear();
    return 0;
}

std::int32_t RecordingDriver::DLLQ7_AdicionaParam(std::int32_t reserved, const char *name,
                                                  const char *value, std::int32_t type)
{
    LoggedCalls::DLLQ7_AdicionaParam(reserved, name, value, type);
    if (value != nullptr)
        m_pending.emplace_back(value, value);
    return 0;
}

std::int32_t RecordingDriver::DLLQ7_ExecutaComando(std::int32_t reserved, const char *command)
{
    // Compares the text now at the address with the copy, not two pointers. Values must therefore
    // stay alive and unchanged until the list is cleared; running a command does not clear it.
    for (const auto &[address, held] : m_pending) {
        if (held != address)
            note("value changed before the command: " + shown(held.c_str()));
    }
    return LoggedCalls::DLLQ7_ExecutaComando(reserved, command);
}

}  // namespace cupomtef::test
