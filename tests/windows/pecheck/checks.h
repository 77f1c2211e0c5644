// The checks of the Windows flavours' files. Each returns the problems it
// found, one line each; none means the check passed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pefile.h"

namespace pecheck {

// A driver's interface: each function's name and its number of 32-bit
// arguments.
using Functions = std::map<std::string, int>;

// "Name count" per line; '#' starts a comment.
Functions readFunctions(const std::string &path);

using Problems = std::vector<std::string>;

Problems checkMachine(const PeFile &pe, const std::string &machine);

// Exactly `functions`, by their undecorated names, and nothing else.
Problems checkDriverExports(const PeFile &pe, const Functions &functions);

// Every export returns with "ret 4 × arguments" (i386 __stdcall: the
// function removes its own arguments). `objdump` disassembles `file`.
Problems checkCalleeCleansArguments(const std::string &file, const PeFile &pe,
                                    const Functions &functions, const std::string &objdump);

// The .def file the import library is made from lists the functions with
// the byte counts their callers push.
Problems checkDefinitionFile(const std::string &defPath, const Functions &functions);

// The program imports `driver` by that name with every one of `functions`,
// by undecorated name, and no other DLL than Windows' own and the driver.
Problems checkProgramImports(const PeFile &pe, const std::string &driver,
                             const Functions &functions);

// Nothing but Windows' own DLLs is imported: a library that loads its
// other DLLs itself, when it chooses to.
Problems checkImportsOnlyWindows(const PeFile &pe);

// What `program` imports from `driverFile`'s name but the DLL does not
// export: the functions for which Windows refuses to start the program.
// The file's version resource: its fixed file and product numbers are
// `version` ("1.0" is 1.0.0.0), its file type fits the file (application or
// DLL), and its string table holds each of `strings` (name, text) exactly,
// FileVersion and ProductVersion being `version`.
Problems checkVersionResource(const PeFile &pe, const std::string &version,
                              const std::map<std::string, std::string> &strings);

std::vector<std::string> unresolvedImports(const PeFile &program, const std::string &driverName,
                                           const PeFile &driver);

}  // namespace pecheck
