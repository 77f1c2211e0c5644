#include "changewatch.h"

#include <set>

#include <windows.h>

#include "paths.h"
#include "utf16_win32.h"

namespace viewer {

ChangeWatch::ChangeWatch(const std::vector<std::string> &files)
{
    std::set<std::string> folders;
    for (const std::string &file : files)
        if (!file.empty())
            folders.insert(fiscal::os::folderOf(file));
    for (const std::string &folder : folders) {
        const HANDLE handle = ::FindFirstChangeNotificationW(
            fiscal::os::win32::wide(folder).c_str(), FALSE,
            FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
        if (handle == INVALID_HANDLE_VALUE) {
            for (void *each : m_handles)
                ::FindCloseChangeNotification(each);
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

void ChangeWatch::rearm(void *handle) { ::FindNextChangeNotification(handle); }

}  // namespace viewer
