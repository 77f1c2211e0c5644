/*
 * Converts text between UTF-8 or another code page and UTF-16, and puts Win32 error codes into
 * words. Both conversions call the system twice, first to measure and then to fill. The error
 * texts are built on them, coming from the system in UTF-16.
 */
#include "utf16_win32.h"

namespace fiscal::os::win32 {

std::wstring wide(std::string_view text, UINT codePage)
{
    // The system call treats a length of 0 as an error, so empty text is answered here.
    if (text.empty())
        return {};
    // The length is given explicitly, so the text needs no terminator and none is counted in the
    // size.
    const int size = ::MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size > 0 ? std::size_t(size) : 0u, L'\0');
    if (size > 0)
        ::MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), out.data(), size);
    return out;
}

std::string narrow(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(size > 0 ? std::size_t(size) : 0u, '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size,
                              nullptr, nullptr);
    return out;
}

std::string systemMessage(DWORD code)
{
    wchar_t *buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    // For a code without a message the length is 0 and the buffer stays null; the result is then
    // just "error" and the number.
    std::string message = narrow(std::wstring_view(buffer, length));
    ::LocalFree(buffer);
    // System messages end in a full stop and a line break, which would spoil a line that quotes
    // them.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return "error " + std::to_string(code) + (message.empty() ? "" : ": " + message);
}

std::string reason(const char *what, const std::string &path)
{
    // Reads the last error itself, so call it before another system call can replace the code.
    return std::string(what) + " \"" + path + "\": " + systemMessage(::GetLastError());
}

}  // namespace fiscal::os::win32
