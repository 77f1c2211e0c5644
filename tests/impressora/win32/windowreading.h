// Reading ImpressoraVirtual.exe's panes from another process, as UI tests
// read a window: its list views' cells, its paper's look, polling with the
// robot's patience.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>

#include "files.h"
#include "robot.h"
#include "rolldrawing.h"
#include "utf16_win32.h"
#include "viewerdesign.h"

namespace viewer::testing {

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

private:
    static constexpr int kTextChars = 2000;
    static constexpr SIZE_T kSize = sizeof(LVITEMW) + kTextChars * sizeof(wchar_t);
    HWND m_list;
    HANDLE m_process = nullptr;
    void *m_remote = nullptr;
};

inline int columnOf(look::CallColumn id)
{
    for (std::size_t i = 0; i < look::calls.columns.size(); ++i)
        if (look::calls.columns[i].id == id)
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

}  // namespace viewer::testing
