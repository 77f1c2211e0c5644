#include "recordingdriver.h"

#include "faultguard.h"

namespace cupomtef::test {
namespace {

std::string text(const char *value)
{
    return value == nullptr ? "null" : '"' + std::string(value) + '"';
}

}  // namespace

RecordingDriver::RecordingDriver(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

void RecordingDriver::record(std::string line)
{
    const bool fault = !faultAt.empty() && line.starts_with(faultAt);
    m_log->push_back(std::move(line));
    if (fault)
        throw fiscal::DriverFault(faultText);
}

std::int32_t RecordingDriver::IniciaDriver(const char *port)
{
    record("IniciaDriver(" + text(port) + ")");
    if (connectResults.empty())
        return 0;
    const std::int32_t result = connectResults.front();
    connectResults.pop_front();
    return result;
}

std::int32_t RecordingDriver::EncerraDriver(std::int32_t handle)
{
    record("EncerraDriver(" + std::to_string(handle) + ")");
    return closeResult;
}

std::int32_t RecordingDriver::LimpaParams(std::int32_t reserved)
{
    record("LimpaParams(" + std::to_string(reserved) + ")");
    m_pending.clear();
    return 0;
}

std::int32_t RecordingDriver::AdicionaParam(std::int32_t reserved, const char *name,
                                            const char *value, std::int32_t type)
{
    record("AdicionaParam(" + std::to_string(reserved) + ", " + text(name) + ", " + text(value) +
           ", " + std::to_string(type) + ")");
    if (value != nullptr)
        m_pending.emplace_back(value, value);
    return 0;
}

std::int32_t RecordingDriver::ExecutaComando(std::int32_t reserved, const char *command)
{
    for (const auto &[address, held] : m_pending) {
        if (held != address)
            m_log->push_back("value changed before the command: " + text(held.c_str()));
    }
    record("ExecutaComando(" + std::to_string(reserved) + ", " + text(command) + ")");
    return 0;
}

}  // namespace cupomtef::test
