// A printer folder with a large tape and journal, made by repeating what
// the stand-in Dllmarv3 really writes for the panel's whole sale, the
// journal's tape notes moved on with each copy. For the benchmarks of the
// virtual printer's window and its core.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace bench {

// Makes `folder` (emptied first) with `tapeLines` tape lines or a little
// more, `journalCalls` calls or a little more, and the sale's state file.
void makeLargePrinter(const std::filesystem::path &folder, std::size_t tapeLines,
                      std::size_t journalCalls);

// This process's resident memory in kB, now and at its highest.
long residentKb();
long peakResidentKb();
// The processor time this process has used, in milliseconds.
double processorMs();

std::string textOf(const std::filesystem::path &path);

}  // namespace bench
