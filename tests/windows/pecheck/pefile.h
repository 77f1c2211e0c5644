// A small reader of Windows PE files (programs and DLLs, 32- and 64-bit):
// the machine, the export table and the import table, which is all the
// checks of the Windows flavours need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pecheck {

struct Export {
    std::string name;
    std::uint32_t rva = 0;
};

struct Import {
    std::string name;          // empty when imported by ordinal
    std::uint16_t ordinal = 0;
};

struct ImportedLibrary {
    std::string name;
    std::vector<Import> functions;
};

struct PeFile {
    std::uint16_t machine = 0;       // 0x14c i386, 0x8664 x86-64
    std::uint64_t imageBase = 0;
    std::vector<Export> exports;     // named exports only
    std::vector<ImportedLibrary> imports;
};

constexpr std::uint16_t kMachineI386 = 0x14c;
constexpr std::uint16_t kMachineAmd64 = 0x8664;

// Throws std::runtime_error when the file is not a readable PE file.
PeFile readPeFile(const std::string &path);

}  // namespace pecheck
