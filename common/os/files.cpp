// What the files need alike on both systems.
#include "files.h"

#include <filesystem>
#include <system_error>

namespace fiscal::os {
namespace {

std::filesystem::path pathOf(const std::string &utf8)
{
    // Going through char8_t makes the bytes count as UTF-8 on both systems; on Windows a plain
    // char string would be read in the ANSI code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

bool isFolder(const std::string &path)
{
    std::error_code error;
    // With an error_code a failed lookup yields false instead of throwing.
    return !path.empty() && std::filesystem::is_directory(pathOf(path), error);
}

std::vector<std::string> filesIn(const std::string &folder, std::string &error)
{
    std::vector<std::string> names;
    std::error_code code;
    std::filesystem::directory_iterator entries(pathOf(folder), code);
    if (code) {
        // A missing folder, or a path that names a file, gives an empty list and leaves `error` as
        // it was.
        if (code != std::errc::no_such_file_or_directory && code != std::errc::not_a_directory)
            error = code.message();
        return names;
    }
    for (const auto &entry : entries) {
        // An entry whose type cannot be read is left out, not reported.
        std::error_code kind;
        if (entry.is_regular_file(kind))
            names.push_back(utf8Of(entry.path().filename()));
    }
    return names;
}

std::uint64_t AppendFile::appendLine(std::string_view line)
{
    std::string data(line);
    data += '\n';
    return append(data);
}

}  // namespace fiscal::os
