// Which printer a command works on: the folder named, else the drivers'
// settings, else the first of the programs' folders that exists, as the
// window chooses.
#pragma once

#include <optional>
#include <string>

#include "printerfolder.h"

namespace vpcli {

// The printer's files, or nullopt with `error` saying why there is none.
std::optional<impressora::PrinterFiles> choosePrinter(const std::optional<std::string> &folder,
                                                  std::string &error);

// A file read whole, sharing it with the drivers that write it.
enum class Read { Got, Missing, Failed };
Read readWhole(const std::string &path, std::string &text, std::string &error);

}  // namespace vpcli
