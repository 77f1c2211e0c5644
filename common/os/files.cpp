// What the files need alike on both systems.
#include "files.h"

#include <filesystem>

namespace fiscal::os {

std::ifstream inputStream(const std::string &path)
{
    // A UTF-8 name, whatever the system's own code page.
    return std::ifstream(std::filesystem::path(std::u8string(path.begin(), path.end())),
                         std::ios::binary);
}

std::uint64_t AppendFile::appendLine(std::string_view line)
{
    std::string data(line);
    data += '\n';
    return append(data);
}

}  // namespace fiscal::os
