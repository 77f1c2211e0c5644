// What the files need alike on both systems.
#include "files.h"

namespace fiscal::os {

std::uint64_t AppendFile::appendLine(std::string_view line)
{
    std::string data(line);
    data += '\n';
    return append(data);
}

}  // namespace fiscal::os
