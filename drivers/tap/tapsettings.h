// The tap's settings file, "<tap name>.tap" beside it: "target = <path>" and
// "journal = <path>" lines, a relative path taken from the file's folder.
// Written by hand by a technician, so it may come with a UTF-8 byte-order
// mark (Windows' Notepad), with Windows line ends, or in the ANSI code page.
#pragma once

#include <string>

namespace tap {

struct Settings {
    std::string target;
    std::string journal;
    bool operator==(const Settings &) const = default;
};

// Decodes the file's bytes to UTF-8: without its byte-order mark, and
// through `ansiToUtf8` when they are not UTF-8.
std::string settingsText(std::string bytes, std::string (*ansiToUtf8)(const std::string &));

// The settings in `bytes`, a file in `folder`.
Settings parseSettings(std::string bytes, const std::string &folder,
                       std::string (*ansiToUtf8)(const std::string &));

}  // namespace tap
