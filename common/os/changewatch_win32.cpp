#include "changewatch.h"

#include <windows.h>

#include <algorithm>

#include "utf16_win32.h"

namespace fiscal::os {
namespace {

constexpr DWORD kChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

// The folder of `file`, full and with backslashes, so that two spellings
// of one folder are watched once.
std::wstring watchedFolderOf(const std::string &file)
{
    std::wstring path = win32::wide(file);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    const auto separator = path.find_last_of(L'\\');
    std::wstring folder = separator == std::wstring::npos ? std::wstring(L".")
                          : separator == 0 ? std::wstring(L"\\")
                                           : path.substr(0, separator);
    if (folder.size() == 2 && folder[1] == L':')
        folder += L'\\';  // "C:" alone is the drive's current folder
    const DWORD length = ::GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return folder;
    std::wstring full(length, L'\0');
    full.resize(::GetFullPathNameW(folder.c_str(), length, full.data(), nullptr));
    return full;
}

bool sameFolder(const std::wstring &a, const std::wstring &b)
{
    return ::CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

struct ChangeWatch::Watched {
    std::vector<HANDLE> handles;  // one per folder

    void closeAll()
    {
        for (HANDLE handle : handles)
            ::FindCloseChangeNotification(handle);
        handles.clear();
    }
    // What a wait returned: a signalled handle armed again.
    Woke taken(DWORD woke)
    {
        if (woke == WAIT_TIMEOUT)
            return Woke::Timeout;
        if (woke >= WAIT_OBJECT_0 + handles.size())
            return Woke::Message;
        // A folder that stopped notifying (removed, its share gone): the
        // timer takes over for all of them.
        if (!::FindNextChangeNotification(handles[woke - WAIT_OBJECT_0]))
            closeAll();
        return Woke::Change;
    }
};

namespace {

DWORD timeoutOf(long milliseconds) { return milliseconds < 0 ? INFINITE : DWORD(milliseconds); }

}  // namespace

// Either every folder notifies, or none is watched and the loop reads on
// its timer: a change in a folder left out would otherwise go unseen.
ChangeWatch::ChangeWatch(const std::vector<std::string> &files) : m_watched(new Watched)
{
    std::vector<std::wstring> folders;
    for (const std::string &file : files) {
        if (file.empty())
            continue;
        std::wstring folder = watchedFolderOf(file);
        if (std::none_of(folders.begin(), folders.end(),
                         [&](const std::wstring &known) { return sameFolder(known, folder); }))
            folders.push_back(std::move(folder));
    }
    for (const std::wstring &folder : folders) {
        const HANDLE handle = ::FindFirstChangeNotificationW(folder.c_str(), FALSE, kChanges);
        if (handle == INVALID_HANDLE_VALUE) {
            m_watched->closeAll();
            return;
        }
        m_watched->handles.push_back(handle);
    }
}

ChangeWatch::~ChangeWatch() { m_watched->closeAll(); }

bool ChangeWatch::notifies() const { return !m_watched->handles.empty(); }

std::size_t ChangeWatch::folders() const { return m_watched->handles.size(); }

ChangeWatch::Woke ChangeWatch::wait(long milliseconds)
{
    const std::vector<HANDLE> &handles = m_watched->handles;
    if (handles.empty()) {
        ::Sleep(timeoutOf(milliseconds));
        return Woke::Timeout;
    }
    return m_watched->taken(::WaitForMultipleObjects(DWORD(handles.size()), handles.data(), FALSE,
                                                     timeoutOf(milliseconds)));
}

ChangeWatch::Woke ChangeWatch::waitOrMessage(long milliseconds)
{
    const std::vector<HANDLE> &handles = m_watched->handles;
    return m_watched->taken(::MsgWaitForMultipleObjectsEx(
        DWORD(handles.size()), handles.data(), timeoutOf(milliseconds), QS_ALLINPUT,
        MWMO_INPUTAVAILABLE));
}

int ChangeWatch::descriptor() const { return -1; }

void ChangeWatch::drain() {}

}  // namespace fiscal::os
