/*
 * Turns UTF-8 paths into native ones and reads whole files byte for byte.
 */
#include "files.h"

#include <fstream>
#include <iterator>

namespace replay {

std::filesystem::path pathOf(const std::string &utf8)
{
    // Going through char8_t marks the bytes as UTF-8; from plain char, Windows would read them in
    // its narrow code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool readFile(const std::string &path, std::string &content)
{
    std::ifstream in(pathOf(path), std::ios::binary);
    if (!in)
        return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace replay
