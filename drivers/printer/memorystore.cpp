/*
 * Ties the memory's text form to the file at m_path; neither load nor save takes the lock itself,
 * so that is left to the caller.
 */
#include "memorystore.h"

#include "memoryfile.h"

namespace vprinter {

MemoryStore::Load MemoryStore::load(FiscalMemory &memory, std::string &problem) const
{
    std::string text;
    switch (fiscal::os::readFile(m_path, text, problem)) {
    case fiscal::os::ReadOutcome::Missing:
        return Load::Missing;
    case fiscal::os::ReadOutcome::Failed:
        return Load::Broken;
    case fiscal::os::ReadOutcome::Read:
        break;
    }
    auto parsed = parseMemory(text, problem);
    if (!parsed)
        return Load::Broken;
    // Assigned only after a complete parse, so a missing or broken file leaves the caller's memory
    // as it was.
    memory = std::move(*parsed);
    return Load::Loaded;
}

std::string MemoryStore::save(const FiscalMemory &memory) const
{
    return fiscal::os::replaceFile(m_path, m_path + ".tmp", formatMemory(memory));
}

}  // namespace vprinter
