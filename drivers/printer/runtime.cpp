#include "runtime.h"

#include <algorithm>
#include <utility>

namespace vprinter {

Runtime::Runtime(Settings settings) : m_settings(std::move(settings))
{
    if (!m_settings.tapePath.empty()) {
        if (std::string error = m_tapeFile.open(m_settings.tapePath); !error.empty())
            warn("VIRTUAL_PRINTER_TAPE",
                 "cannot write \"" + m_settings.tapePath + "\" (" + error + "); printing nowhere");
    }
    if (!m_settings.journalPath.empty()) {
        if (std::string error = m_journalFile.open(m_settings.journalPath); !error.empty())
            warn("VIRTUAL_PRINTER_JOURNAL", "cannot write \"" + m_settings.journalPath + "\" (" +
                                                error + "); keeping no journal");
    }
    if (m_tapeFile.isOpen())
        m_paper = std::make_unique<TapeFile>(m_tapeFile);
    else
        m_paper = std::make_unique<NoPaper>();
}

std::optional<FaultKind> Runtime::faultArmed(const char *function,
                                             std::initializer_list<Arg> args)
{
    const auto &faults = m_settings.faults;
    const auto found = std::find_if(faults.begin(), faults.end(),
                                    [&](const FaultSetting &fault) { return fault.names(function); });
    if (found == faults.end())
        return std::nullopt;
    m_journalFile.appendLine(callLine(function, args, "fault"));
    return found->kind;
}

std::optional<std::int32_t> Runtime::nextScripted(const char *function)
{
    const auto found = m_settings.script.find(std::string_view(function));
    if (found == m_settings.script.end() || found->second.empty())
        return std::nullopt;
    const std::int32_t code = found->second.front();
    found->second.pop_front();
    return code;
}

void Runtime::journal(const char *function, std::initializer_list<Arg> args, std::int32_t result,
                      bool scripted)
{
    if (!m_journalFile.isOpen())
        return;
    std::string outcome = std::to_string(result);
    if (scripted)
        outcome += " (scripted)";
    m_journalFile.appendLine(callLine(function, args, outcome));
}

}  // namespace vprinter
