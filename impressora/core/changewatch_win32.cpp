#include "changewatch.h"

#include <windows.h>

#include <algorithm>

#include "utf16_win32.h"

namespace viewer {
namespace {

constexpr DWORD kChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

// The folder of `file`, full and with backslashes, so that two spellings
// of one folder are watched once.
std::wstring folderOf(const std::string &file)
{
    std::wstring path = fiscal::os::win32::wide(file);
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

// Either every folder notifies, or none is watched and the window reads on
// its timer: a change in a folder left out would otherwise go unseen.
ChangeWatch::ChangeWatch(const std::vector<std::string> &files)
{
    std::vector<std::wstring> folders;
    for (const std::string &file : files) {
        if (file.empty())
            continue;
        std::wstring folder = folderOf(file);
        if (std::none_of(folders.begin(), folders.end(),
                         [&](const std::wstring &known) { return sameFolder(known, folder); }))
            folders.push_back(std::move(folder));
    }
    for (const std::wstring &folder : folders) {
        const HANDLE handle = ::FindFirstChangeNotificationW(folder.c_str(), FALSE, kChanges);
        if (handle == INVALID_HANDLE_VALUE) {
            for (void *watched : m_handles)
                ::FindCloseChangeNotification(watched);
            m_handles.clear();
            return;
        }
        m_handles.push_back(handle);
    }
}

ChangeWatch::~ChangeWatch()
{
    for (void *handle : m_handles)
        ::FindCloseChangeNotification(handle);
}

bool ChangeWatch::notifies() const { return !m_handles.empty(); }

void ChangeWatch::rearm(void *handle)
{
    if (std::find(m_handles.begin(), m_handles.end(), handle) == m_handles.end())
        return;
    if (::FindNextChangeNotification(handle))
        return;
    // A folder that stopped notifying (removed, its share gone): the timer
    // takes over for all of them.
    for (void *watched : m_handles)
        ::FindCloseChangeNotification(watched);
    m_handles.clear();
}

bool ChangeWatch::waitForChange(long milliseconds)
{
    if (m_handles.empty())
        return false;
    const DWORD got = ::WaitForMultipleObjects(DWORD(m_handles.size()), m_handles.data(), FALSE,
                                               DWORD(std::max(0L, milliseconds)));
    if (got >= WAIT_OBJECT_0 + m_handles.size())
        return false;
    rearm(m_handles[got - WAIT_OBJECT_0]);
    return true;
}

}  // namespace viewer
