// Each command's work, from the parsed command to the exit status, as
// driver-replay's: 0 done; 1 not done (a file refused the change, or what
// was waited for did not come in time); 2 it cannot run (bad arguments, no
// printer, a file that cannot be read), saying why on `err`.
#pragma once

#include <cstdio>

#include "arguments.h"
#include "pictures.h"

namespace vpcli {

inline constexpr int kDone = 0;
inline constexpr int kNotDone = 1;
inline constexpr int kCannotRun = 2;

int run(const Command &command, PaperPictures &pictures, std::FILE *out, std::FILE *err);

}  // namespace vpcli
