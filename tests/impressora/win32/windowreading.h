// Reading ImpressoraVirtual.exe's panes from another process, as UI tests
// read a window: its list views' cells, its paper's look, polling with the
// robot's patience.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "files.h"
#include "robot.h"
#include "controlids.h"
#include "rolldrawing.h"
#include "rolllayout.h"
#include "tape.h"
#include "utf16_win32.h"
#include "impressoradesign.h"

namespace impressora::testing {

inline std::string contentOf(const std::string &path)
{
    std::string content, error;
    fiscal::os::readFile(path, content, error);
    return content;
}

// Polls `condition` until it holds or the robot's patience runs out.
inline bool eventually(const std::function<bool()> &condition)
{
    const auto deadline = robot::Clock::now() + robot::kPatience;
    while (!condition()) {
        if (robot::Clock::now() > deadline)
            return false;
        ::Sleep(20);
    }
    return true;
}

// A list view's cells read from another process: the item structure and
// the text buffer in the window's own memory.
class ListReader {
public:
    explicit ListReader(HWND list) : m_list(list)
    {
        DWORD id = 0;
        ::GetWindowThreadProcessId(list, &id);
        m_process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                  FALSE, id);
        m_remote = ::VirtualAllocEx(m_process, nullptr, kSize, MEM_COMMIT, PAGE_READWRITE);
    }
    ~ListReader()
    {
        ::VirtualFreeEx(m_process, m_remote, 0, MEM_RELEASE);
        ::CloseHandle(m_process);
    }
    ListReader(const ListReader &) = delete;
    ListReader &operator=(const ListReader &) = delete;

    int count() const { return int(::SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0)); }
    int selected() const
    {
        return int(::SendMessageW(m_list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    }
    std::string cell(int item, int column) const
    {
        LVITEMW request{};
        request.mask = LVIF_TEXT;
        request.iSubItem = column;
        request.cchTextMax = kTextChars;
        request.pszText = reinterpret_cast<wchar_t *>(static_cast<char *>(m_remote) + sizeof request);
        ::WriteProcessMemory(m_process, m_remote, &request, sizeof request, nullptr);
        const auto length = ::SendMessageW(m_list, LVM_GETITEMTEXTW, item, LPARAM(m_remote));
        std::wstring text(std::size_t(std::max<LRESULT>(length, 0)), L'\0');
        ::ReadProcessMemory(m_process, request.pszText, text.data(), text.size() * sizeof(wchar_t),
                            nullptr);
        return fiscal::os::win32::narrow(text);
    }

    int columnWidth(int column) const
    {
        return int(::SendMessageW(m_list, LVM_GETCOLUMNWIDTH, column, 0));
    }
    // How wide the list draws `text` in its font, without its margins.
    int textWidth(const std::string &text) const
    {
        const std::wstring wideText = fiscal::os::win32::wide(text);
        ::WriteProcessMemory(m_process, m_remote, wideText.c_str(), (wideText.size() + 1) * sizeof(wchar_t),
                             nullptr);
        return int(::SendMessageW(m_list, LVM_GETSTRINGWIDTHW, 0, LPARAM(m_remote)));
    }

    // Selects `item` alone, as a click on it does.
    void select(int item) const
    {
        LVITEMW request{};
        request.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        request.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::WriteProcessMemory(m_process, m_remote, &request, sizeof request, nullptr);
        ::SendMessageW(m_list, LVM_SETITEMSTATE, item, LPARAM(m_remote));
    }

private:
    static constexpr int kTextChars = 2000;
    static constexpr SIZE_T kSize = sizeof(LVITEMW) + kTextChars * sizeof(wchar_t);
    HWND m_list;
    HANDLE m_process = nullptr;
    void *m_remote = nullptr;
};

inline int columnOf(design::CallColumn id)
{
    for (std::size_t i = 0; i < design::calls.columns.size(); ++i)
        if (design::calls.columns[i].id == id)
            return int(i);
    return -1;
}

// The roll's look as the window makes it for its paper view: the design's
// font at the display's resolution.
inline win32::RollLook paperLook(HWND paper)
{
    const HDC dc = ::GetDC(paper);
    const HFONT font = win32::paperFont(::GetDeviceCaps(dc, LOGPIXELSY));
    const win32::RollLook look = win32::rollLook(dc, font, ::GetDeviceCaps(dc, LOGPIXELSY));
    ::ReleaseDC(paper, dc);
    ::DeleteObject(font);
    return look;
}


// Clicks line `line` of `tape` on the paper, scrolled from the roll's top
// by whole lines until the line is in view; where a line is drawn comes
// from the design's font and the shared layout, as the window computes it.
inline void clickLine(HWND paper, const Tape &tape, std::size_t line)
{
    const win32::RollLook look = paperLook(paper);
    const RollLayout layout(tape, look.metrics);
    RECT client;
    ::GetClientRect(paper, &client);
    ::SendMessageW(paper, WM_VSCROLL, SB_TOP, 0);
    std::int64_t top = 0;
    const std::int64_t height = look.metrics.lineHeight;
    while (layout.lineTop(line) + height - top > client.bottom) {
        ::SendMessageW(paper, WM_VSCROLL, SB_LINEDOWN, 0);
        top += height;
    }
    const std::int64_t y = layout.lineTop(line) - top + height / 2;
    ::PostMessageW(paper, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, int(y)));
    ::PostMessageW(paper, WM_LBUTTONUP, 0, MAKELPARAM(client.right / 2, int(y)));
}

struct OwnedDialogSearch {
    HWND owner;
    HWND found = nullptr;
};

// EnumWindows' callback: a named function, as on 32-bit x86 it must be
// __stdcall, which a lambda's conversion is not.
inline BOOL CALLBACK ownedDialogCandidate(HWND candidate, LPARAM data)
{
    auto &search = *reinterpret_cast<OwnedDialogSearch *>(data);
    wchar_t name[16] = {};
    ::GetClassNameW(candidate, name, int(std::size(name)));
    if (std::wstring_view(name) == L"#32770" && ::IsWindowVisible(candidate) &&
        ::GetWindow(candidate, GW_OWNER) == search.owner) {
        search.found = candidate;
        return FALSE;
    }
    return TRUE;
}

// The visible dialog `window` owns, nullptr while there is none.
inline HWND ownedDialog(HWND window)
{
    OwnedDialogSearch search{window};
    ::EnumWindows(ownedDialogCandidate, LPARAM(&search));
    return search.found;
}

// A save command of the window's menu carried out as a user does it: the
// command, the file's name typed into the save dialog, OK. Empty once the
// window is back in its loop with the file there, else what went wrong.
inline std::string saveThroughDialog(HWND window, design::Command command, const std::wstring &path)
{
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(win32::kFirstCommand + int(command), 0), 0);
    HWND dialog = nullptr;
    HWND name = nullptr;
    // The file name box: the combo box of the Explorer-style dialog, else
    // the older dialog's edit.
    const int nameBoxes[] = {0x47C, 0x480};
    if (!eventually([&] {
            dialog = ownedDialog(window);
            for (int id : nameBoxes)
                if (dialog != nullptr && (name = ::GetDlgItem(dialog, id)) != nullptr)
                    return true;
            return false;
        }))
        return "expected the save dialog, got none";
    ::SendMessageW(name, WM_SETTEXT, 0, LPARAM(path.c_str()));
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(::GetDlgItem(dialog, IDOK)));
    if (!eventually([&] { return !::IsWindow(dialog); }))
        return "expected the save dialog to close on OK, got it staying";
    // The file is written before the window reads its next message.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &ignored);
    if (const HWND box = ownedDialog(window)) {
        wchar_t text[512] = {};
        ::GetDlgItemTextW(box, 0xFFFF, text, int(std::size(text)));
        return "expected the file saved, got a box: " + fiscal::os::win32::narrow(text);
    }
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(path), error))
        return "expected the file " + fiscal::os::win32::narrow(path) + ", got none";
    return "";
}

}  // namespace impressora::testing
