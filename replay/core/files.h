// Files by their UTF-8 paths, on every system.
#pragma once

#include <filesystem>
#include <string>

namespace replay {

std::filesystem::path pathOf(const std::string &utf8);
bool readFile(const std::string &path, std::string &content);

}  // namespace replay
