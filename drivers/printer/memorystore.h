// The state file that keeps the printer's memory between runs and between
// the processes sharing one printer: read and written under an exclusive
// lock on "<file>.lock", replaced whole through "<file>.tmp".
#pragma once

#include <string>

#include "printer.h"
#include "files.h"

namespace vprinter {

class MemoryStore {
public:
    explicit MemoryStore(std::string path) : m_path(std::move(path)) {}

    const std::string &path() const { return m_path; }
    // Empty on success, else the reason.
    std::string lock(fiscal::os::LockFile &lock) const { return lock.lock(m_path + ".lock"); }

    enum class Load { Loaded, Missing, Broken };
    // Broken: `problem` says what is wrong; the file is left as it is.
    Load load(FiscalMemory &memory, std::string &problem) const;
    // Empty on success, else the reason; on failure the file is unchanged.
    std::string save(const FiscalMemory &memory) const;

private:
    std::string m_path;
};

}  // namespace vprinter
