// A DriverQ7 that writes every call it receives into a log, one line a call,
// named without the face's "DLLQ7_" prefix, texts as the raw bytes received
// and a null pointer as null. It answers with the results it is given and
// can raise a fault at a chosen call.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driverq7.h"

namespace cupomtef::test {

using Log = std::vector<std::string>;

// Every function of the face's list: logs the call and answers 0.
class LoggedCalls : public DriverQ7 {
public:
    explicit LoggedCalls(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    DLLQ7_FUNCTIONS(CUPOMTEF_DRIVER_OVERRIDE)

    const Log &log() const { return *m_log; }

    // A call whose log line starts with this is logged, then raises
    // fiscal::DriverFault with faultText.
    std::string faultAt;
    std::string faultText = "Violação de acesso no endereço 00001234 durante DLLQ7_ExecutaComando";

protected:
    void note(std::string line) { m_log->push_back(std::move(line)); }

private:
    void record(std::string line);

    std::shared_ptr<Log> m_log;
};

class RecordingDriver final : public LoggedCalls {
public:
    explicit RecordingDriver(std::shared_ptr<Log> log = std::make_shared<Log>());

    std::int32_t DLLQ7_IniciaDriver(const char *port) override;
    std::int32_t DLLQ7_EncerraDriver(std::int32_t handle) override;
    std::int32_t DLLQ7_LimpaParams(std::int32_t reserved) override;
    std::int32_t DLLQ7_AdicionaParam(std::int32_t reserved, const char *name, const char *value,
                                     std::int32_t type) override;
    std::int32_t DLLQ7_ExecutaComando(std::int32_t reserved, const char *command) override;

    // Answers of the following connects, in order; 0 once they run out.
    std::deque<std::int32_t> connectResults;
    std::int32_t closeResult = 0;

private:
    // Every value handed since the list was last emptied, with the text it
    // held then: a command finding one changed was given a dangling pointer.
    std::vector<std::pair<const char *, std::string>> m_pending;
};

}  // namespace cupomtef::test
