#include <windows.h>

#include <string>

#include "statefile.h"

namespace vprinter::os {
namespace {

// Paths come from the environment in the ANSI code page.
std::wstring wide(const std::string &text)
{
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(size > 0 ? static_cast<std::size_t>(size) : 1u, L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), size);
    out.resize(out.size() - 1);
    return out;
}

std::string reason(const char *what, const std::string &path)
{
    const DWORD code = ::GetLastError();
    char message[256] = "";
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     message, sizeof message, nullptr);
    std::string text = message;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.'))
        text.pop_back();
    return std::string(what) + " \"" + path + "\": " + text;
}

}  // namespace

LockFile::~LockFile()
{
    if (m_handle != nullptr) {
        OVERLAPPED whole{};
        ::UnlockFileEx(m_handle, 0, MAXDWORD, MAXDWORD, &whole);
        ::CloseHandle(m_handle);
    }
}

std::string LockFile::lock(const std::string &path)
{
    HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return reason("cannot open", path);
    OVERLAPPED whole{};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        std::string error = reason("cannot lock", path);
        ::CloseHandle(file);
        return error;
    }
    m_handle = file;
    return {};
}

ReadOutcome readFile(const std::string &path, std::string &content, std::string &error)
{
    content.clear();
    HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return ReadOutcome::Missing;
        error = reason("cannot open", path);
        return ReadOutcome::Failed;
    }
    char buffer[4096];
    while (true) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            error = reason("cannot read", path);
            ::CloseHandle(file);
            return ReadOutcome::Failed;
        }
        if (got == 0)
            break;
        content.append(buffer, got);
    }
    ::CloseHandle(file);
    return ReadOutcome::Read;
}

std::string replaceFile(const std::string &path, const std::string &temporary,
                        const std::string &content)
{
    const std::wstring temp = wide(temporary);
    HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return reason("cannot create", temporary);
    DWORD written = 0;
    const bool wrote =
        ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
        written == content.size();
    if (!wrote || !::FlushFileBuffers(file)) {
        std::string error = reason(wrote ? "cannot flush" : "cannot write", temporary);
        ::CloseHandle(file);
        ::DeleteFileW(temp.c_str());
        return error;
    }
    ::CloseHandle(file);
    if (!::MoveFileExW(temp.c_str(), wide(path).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        std::string error = reason("cannot rename over", path);
        ::DeleteFileW(temp.c_str());
        return error;
    }
    return {};
}

void sleepMilliseconds(long milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace vprinter::os
