// What the files need alike on both systems.
#include "files.h"

namespace fiscal::os {

void AppendFile::appendLine(std::string_view line)
{
    std::string data(line);
    data += '\n';
    append(data);
}

}  // namespace fiscal::os
