// Paths, UTF-8, in the system's own notation ('/' on POSIX; '\\' or '/' on
// Windows, with drive letters and "\\\\server\\share").
#pragma once

#include <string>

namespace fiscal::os {

bool isAbsolute(const std::string &path);
// The folder part, "." when there is none.
std::string folderOf(const std::string &path);
std::string fileNameOf(const std::string &path);
// `name` inside `folder`.
std::string joined(const std::string &folder, const std::string &name);
// `path` taken from the current folder when it is relative.
std::string absolute(const std::string &path);
std::string tempFolder();
// Both paths name one existing file.
bool sameFile(const std::string &a, const std::string &b);

// The file of the module (program or library) that holds `address`, as
// the loader knows it; empty when none does.
std::string modulePath(const void *address);

// The running program's own file, links followed; empty when unknown.
std::string programFile();

// Where the running program keeps its files for this user: Linux
// $XDG_STATE_HOME/fiscal-printer-tools/<program> (by default under
// ~/.local/state), Windows %LOCALAPPDATA%\FiscalPrinterTools\<program>,
// <program> the executable's name without its extension. Empty when there
// is none, and `problem` says why.
std::string programFolder(std::string &problem);
// The same folder for the program called `program` (its executable's name
// without the extension), as that program places it.
std::string folderOfProgram(const std::string &program, std::string &problem);

}  // namespace fiscal::os
