/*
 * Compares a parsed PE file, or a linker definition file, with what is expected of it and turns
 * each difference into one line of text. The expected interface is a map from function name to
 * argument count, built by readFunctions, and the export, import, definition-file and
 * stack-cleaning checks look names up in it. The checks keep no results between calls, so they can
 * run in any order and their problems can be joined. Only the stack-cleaning check needs more than
 * the files' own data: it runs objdump and reads the first return instruction it prints for an
 * export.
 */
#include "checks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace pecheck {
namespace {

// Windows ignores case in DLL names, so both sides are folded before comparing: KERNEL32.dll then
// matches kernel32.dll in the set, whose entries are all lower case.
std::string lower(std::string text)
{
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // and a byte above 0x7F is negative where char is signed.
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// False for an empty name, for the @bytes suffix of __stdcall, for a leading underscore and for
// the leading question mark of a Microsoft C++ name.
bool isUndecorated(const std::string &name)
{
    return !name.empty() && name.find('@') == std::string::npos && name.front() != '_' &&
           name.front() != '?';
}

// Windows' own DLLs, which every Windows machine has.
const std::set<std::string> kSystemLibraries = {
    "kernel32.dll", "user32.dll",   "gdi32.dll",   "comctl32.dll", "msvcrt.dll",
    "advapi32.dll", "shell32.dll",  "ole32.dll",   "oleaut32.dll", "comdlg32.dll",
    "uxtheme.dll",  "ntdll.dll",    "shlwapi.dll", "version.dll",  "imm32.dll",
    "winmm.dll",    "ws2_32.dll",   "bcrypt.dll",  "psapi.dll",    "dwmapi.dll"};

// Takes an absolute address, image base included, and looks at most 0x4000 bytes ahead. The result
// is the first return in address order, not necessarily the first one executed. It is empty both
// when the pipe can't be opened and when no line matches.
std::string firstReturn(const std::string &file, std::uint64_t address, const std::string &objdump)
{
    char range[128];
    std::snprintf(range, sizeof range, "--start-address=0x%llx --stop-address=0x%llx",
                  static_cast<unsigned long long>(address),
                  static_cast<unsigned long long>(address + 0x4000));
    // Without --no-show-raw-insn the instruction's bytes would stand between the address and the
    // mnemonic, and the pattern below would not match.
    const std::string command =
        "'" + objdump + "' -d --no-show-raw-insn " + range + " '" + file + "' 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    // "  6bc41a23:\tret    $0x10" or "  6bc41a23:\tret"
    static const std::regex ret(R"(^\s*[0-9a-f]+:\s+(ret[lq]?\b.*)$)");
    std::string found;
    char line[512];
    while (found.empty() && std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        // The newline has to go before matching: the dot in the pattern doesn't match it, so
        // regex_match would reject the whole line.
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        std::smatch match;
        if (std::regex_match(text, match, ret))
            found = match[1];
    }
    // Reads the rest of the output so that objdump can finish writing before the pipe is closed.
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
    }
    pclose(pipe);
    return found;
}

// "ret $0x10" gives 16. A plain "ret" has no operand and gives 0, which is right for a function
// without arguments.
int returnedBytes(const std::string &instruction)
{
    const auto dollar = instruction.find("$0x");
    if (dollar == std::string::npos)
        return 0;
    return static_cast<int>(std::stoul(instruction.substr(dollar + 3), nullptr, 16));
}

}  // namespace

// A line without both a name and a number is skipped, and a repeated name keeps its last count. A
// file that can't be opened gives an empty map, so callers must treat empty as an error.
Functions readFunctions(const std::string &path)
{
    Functions functions;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string name;
        int count = 0;
        if (fields >> name >> count)
            functions[name] = count;
    }
    return functions;
}

Problems checkMachine(const PeFile &pe, const std::string &machine)
{
    const std::uint16_t wanted = machine == "i386" ? kMachineI386 : kMachineAmd64;
    if (pe.machine == wanted)
        return {};
    char text[96];
    std::snprintf(text, sizeof text, "machine 0x%x, expected %s", pe.machine, machine.c_str());
    return {text};
}

// Compares in both directions: the first loop finds exports that are not in the interface, the
// second finds functions that are not exported.
Problems checkDriverExports(const PeFile &pe, const Functions &functions)
{
    Problems problems;
    std::set<std::string> exported;
    for (const Export &entry : pe.exports) {
        exported.insert(entry.name);
        if (!functions.count(entry.name))
            problems.push_back("exports " + entry.name + ", which is not a driver function");
    }
    for (const auto &[name, count] : functions)
        if (!exported.count(name))
            problems.push_back("does not export " + name);
    return problems;
}

// Exports outside the interface are skipped here, having no argument count to compare with;
// checkDriverExports reports them.
Problems checkCalleeCleansArguments(const std::string &file, const PeFile &pe,
                                    const Functions &functions, const std::string &objdump)
{
    Problems problems;
    for (const Export &entry : pe.exports) {
        const auto found = functions.find(entry.name);
        if (found == functions.end())
            continue;
        // An export's address is relative to the image base, while objdump selects by absolute
        // address.
        const std::string instruction = firstReturn(file, pe.imageBase + entry.rva, objdump);
        if (instruction.empty()) {
            problems.push_back(entry.name + ": no return instruction found");
            continue;
        }
        const int bytes = returnedBytes(instruction);
        // Each argument takes 4 bytes on the i386 stack, so three arguments need "ret $0xc".
        if (bytes != 4 * found->second)
            problems.push_back(entry.name + ": returns with \"" + instruction + "\", expected " +
                               std::to_string(4 * found->second) + " bytes removed");
    }
    return problems;
}

Problems checkDefinitionFile(const std::string &defPath, const Functions &functions)
{
    Problems problems;
    std::ifstream in(defPath);
    if (!in)
        return {"cannot read " + defPath};
    // Matches entries such as "VendaItem@28"; other lines, LIBRARY and EXPORTS among them, are
    // passed over. The trailing \s* also accepts the carriage return of a CRLF file.
    static const std::regex entry(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)@([0-9]+)\s*$)");
    std::set<std::string> listed;
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, entry))
            continue;
        const std::string name = match[1];
        const int bytes = std::stoi(match[2]);
        // Recorded before the count is checked, so a wrong count isn't reported a second time as a
        // missing entry.
        listed.insert(name);
        const auto found = functions.find(name);
        if (found == functions.end())
            problems.push_back(defPath + " lists " + name + ", which is not a driver function");
        else if (bytes != 4 * found->second)
            problems.push_back(name + "@" + std::to_string(bytes) + " in " + defPath +
                               ", expected @" + std::to_string(4 * found->second));
    }
    for (const auto &[name, count] : functions)
        if (!listed.count(name))
            problems.push_back(defPath + " does not list " + name);
    return problems;
}

Problems checkProgramImports(const PeFile &pe, const std::string &driver,
                             const Functions &functions)
{
    Problems problems;
    bool driverFound = false;
    for (const ImportedLibrary &library : pe.imports) {
        // This comparison is exact. A driver name differing only in case falls through to the
        // system library test and also leaves driverFound false.
        if (library.name == driver) {
            driverFound = true;
            std::set<std::string> imported;
            for (const Import &function : library.functions) {
                if (function.name.empty()) {
                    // An ordinal import carries no name to match, so the function it stands for is
                    // also reported as not imported.
                    problems.push_back("imports ordinal " + std::to_string(function.ordinal) +
                                       " of " + driver);
                    continue;
                }
                // Stored as spelled: a decorated import is reported as such, and its plain name is
                // then reported as missing too.
                imported.insert(function.name);
                if (!isUndecorated(function.name))
                    problems.push_back("imports the decorated name " + function.name);
                else if (!functions.count(function.name))
                    problems.push_back("imports " + function.name + ", not a function of " + driver);
            }
            for (const auto &[name, count] : functions)
                if (!imported.count(name))
                    problems.push_back("does not import " + name + " from " + driver);
        } else if (!kSystemLibraries.count(lower(library.name))) {
            problems.push_back("needs " + library.name + ", which is not part of Windows");
        }
    }
    if (!driverFound)
        problems.push_back("does not import " + driver);
    return problems;
}

Problems checkImportsOnlyWindows(const PeFile &pe)
{
    Problems problems;
    for (const ImportedLibrary &library : pe.imports)
        if (!kSystemLibraries.count(lower(library.name)))
            problems.push_back("imports " + library.name + ", which is not part of Windows");
    return problems;
}

// DLL names are compared without case, function names exactly. Ordinal imports are left out,
// having no name to look up. The result keeps the order of the program's import table.
std::vector<std::string> unresolvedImports(const PeFile &program, const std::string &driverName,
                                           const PeFile &driver)
{
    std::set<std::string> exported;
    for (const Export &entry : driver.exports)
        exported.insert(entry.name);
    std::vector<std::string> missing;
    for (const ImportedLibrary &library : program.imports)
        if (lower(library.name) == lower(driverName))
            for (const Import &function : library.functions)
                if (!function.name.empty() && !exported.count(function.name))
                    missing.push_back(function.name);
    return missing;
}

Problems checkVersionResource(const PeFile &pe, const std::string &version,
                              const std::map<std::string, std::string> &strings)
{
    if (!pe.version.present)
        return {"no version resource"};
    Problems problems;
    // Starts at zero so that missing parts count as 0: "1.0" becomes 1.0.0.0. Parts after the
    // fourth are ignored, and stoul throws on a part that isn't a number.
    std::array<std::uint16_t, 4> numbers{};
    std::istringstream parts(version);
    std::string part;
    for (std::size_t i = 0; i < numbers.size() && std::getline(parts, part, '.'); ++i)
        numbers[i] = static_cast<std::uint16_t>(std::stoul(part));
    const auto dotted = [](const std::array<std::uint16_t, 4> &n) {
        return std::to_string(n[0]) + "." + std::to_string(n[1]) + "." + std::to_string(n[2]) +
               "." + std::to_string(n[3]);
    };
    if (pe.version.fileVersion != numbers)
        problems.push_back("file version " + dotted(pe.version.fileVersion) + ", expected " +
                           dotted(numbers));
    if (pe.version.productVersion != numbers)
        problems.push_back("product version " + dotted(pe.version.productVersion) +
                           ", expected " + dotted(numbers));
    // These are the Windows values VFT_DLL (2) and VFT_APP (1).
    const std::uint32_t type = pe.dll ? 2 : 1;
    if (pe.version.fileType != type)
        problems.push_back("file type " + std::to_string(pe.version.fileType) + ", expected " +
                           std::to_string(type) + (pe.dll ? " (DLL)" : " (application)"));
    std::map<std::string, std::string> expected = strings;
    expected["FileVersion"] = version;
    expected["ProductVersion"] = version;
    for (const auto &[name, text] : expected) {
        const auto found = pe.version.strings.find(name);
        if (found == pe.version.strings.end())
            problems.push_back("no " + name + " in the version strings");
        else if (found->second != text)
            problems.push_back(name + " is \"" + found->second + "\", expected \"" + text + "\"");
    }
    return problems;
}

}  // namespace pecheck
