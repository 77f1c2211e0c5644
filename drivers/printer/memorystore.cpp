#include "memorystore.h"

#include "memoryfile.h"

namespace vprinter {

MemoryStore::Load MemoryStore::load(FiscalMemory &memory, std::string &problem) const
{
    std::string text;
    switch (os::readFile(m_path, text, problem)) {
    case os::ReadOutcome::Missing:
        return Load::Missing;
    case os::ReadOutcome::Failed:
        return Load::Broken;
    case os::ReadOutcome::Read:
        break;
    }
    auto parsed = parseMemory(text, problem);
    if (!parsed)
        return Load::Broken;
    memory = std::move(*parsed);
    return Load::Loaded;
}

std::string MemoryStore::save(const FiscalMemory &memory) const
{
    return os::replaceFile(m_path, m_path + ".tmp", formatMemory(memory));
}

}  // namespace vprinter
