// A small reader of Windows PE files (programs and DLLs, 32- and 64-bit):
// the machine, the export table, the import table and the version
// resource, which is all the checks of the Windows flavours need.
#pragma once

#include <array>
#include <cstdint>
#include <map>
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

// The VERSIONINFO resource: the fixed numbers and the first string table.
struct VersionInfo {
    bool present = false;
    std::array<std::uint16_t, 4> fileVersion{};     // major, minor, patch, build
    std::array<std::uint16_t, 4> productVersion{};
    std::uint32_t fileType = 0;                     // 1 application, 2 DLL
    std::string language;                           // the string table's key, e.g. "041604B0"
    std::map<std::string, std::string> strings;     // UTF-8
};

struct PeFile {
    std::uint16_t machine = 0;       // 0x14c i386, 0x8664 x86-64
    bool dll = false;
    std::uint64_t imageBase = 0;
    std::vector<Export> exports;     // named exports only
    std::vector<ImportedLibrary> imports;
    VersionInfo version;
};

constexpr std::uint16_t kMachineI386 = 0x14c;
constexpr std::uint16_t kMachineAmd64 = 0x8664;

// Throws std::runtime_error when the file is not a readable PE file.
PeFile readPeFile(const std::string &path);

}  // namespace pecheck
