// The system's dialogs the window asks through: a file to open or to save
// to, a folder to open.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace impressora::win32 {

// "Diários (*.txt *.log);;Todos os arquivos (*)" as a file dialog's filter.
std::wstring dialogFilter(const std::string &filters);

// What a file is saved as: the name offered, and the extension a name typed without one gets.
struct SaveAs {
    std::string name;
    std::string extension;
};

// A file to open (one that exists), or with `saveAs` one to save to; none if cancelled.
std::optional<std::wstring> askForFile(HWND owner, const std::string &filters,
                                       const std::optional<SaveAs> &saveAs = std::nullopt);

// A folder, asked for under `title`; none if cancelled.
std::optional<std::string> chooseFolder(HWND owner, const std::string &title);

}  // namespace impressora::win32
