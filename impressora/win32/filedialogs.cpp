/*
 * Fills in the structures of the system's file and folder dialogs and turns their answers into
 * optional paths. The strings those structures point at are kept in locals until the dialog
 * closes, and COM is prepared on the thread before each dialog opens.
 */
#include "filedialogs.h"

#include <algorithm>
#include <iterator>

#include "ondemand.h"
#include "utf16_win32.h"

namespace impressora::win32 {

using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;

std::wstring dialogFilter(const std::string &filters)
{
    std::wstring result;
    std::size_t start = 0;
    // With <=, an empty string still gets one pass and yields an entry for all files.
    while (start <= filters.size()) {
        std::size_t end = filters.find(";;", start);
        if (end == std::string::npos)
            end = filters.size();
        const std::string each = filters.substr(start, end - start);
        const auto open = each.rfind('('), close = each.rfind(')');
        std::string patterns = open != std::string::npos && close > open
                                   ? each.substr(open + 1, close - open - 1) : "*";
        std::replace(patterns.begin(), patterns.end(), ' ', ';');
        if (patterns == "*")
            patterns = "*.*";
        result += wide(each) + L'\0' + wide(patterns) + L'\0';
        start = end + 2;
    }
    // One more null after the last pair ends the list.
    return result + L'\0';
}

std::optional<std::wstring> askForFile(HWND owner, const std::string &filters,
                                       const std::optional<SaveAs> &saveAs)
{
    const std::wstring filter = dialogFilter(filters);
    const std::wstring extension = saveAs ? wide(saveAs->extension) : std::wstring();
    // Both the name offered and the answer: it must be null-terminated going in, and empty when
    // opening.
    wchar_t path[MAX_PATH * 4] = {};
    if (saveAs)
        lstrcpynW(path, wide(saveAs->name).c_str(), int(std::size(path)));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = DWORD(std::size(path));
    dialog.lpstrDefExt = saveAs ? extension.c_str() : nullptr;
    dialog.Flags = OFN_PATHMUSTEXIST | (saveAs ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    ondemand::comOnThisThread();
    const bool chosen =
        saveAs ? ondemand::GetSaveFileNameW(&dialog) : ondemand::GetOpenFileNameW(&dialog);
    // A dialog that failed gives none, just like a cancelled one.
    return chosen ? std::optional<std::wstring>(path) : std::nullopt;
}

std::optional<std::string> chooseFolder(HWND owner, const std::string &title)
{
    const std::wstring text = wide(title);
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = text.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    ondemand::comOnThisThread();
    PIDLIST_ABSOLUTE chosen = ondemand::SHBrowseForFolderW(&browse);
    if (chosen == nullptr)
        return std::nullopt;
    wchar_t path[MAX_PATH * 4] = {};
    const bool got =
        ondemand::SHGetPathFromIDListEx(chosen, path, DWORD(std::size(path)), GPFIDL_DEFAULT);
    // The item list is the caller's to free, whether or not it had a path.
    ondemand::CoTaskMemFree(chosen);
    return got ? std::optional(narrow(path)) : std::nullopt;
}

}  // namespace impressora::win32
