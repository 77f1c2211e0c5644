/*
 * Converts between UTF-16 and byte strings by calling the platform twice, once without a buffer to
 * learn the length and once to fill a string of exactly that length. The four public functions
 * differ only in the code page, flags and replacement they pass.
 */
#include "ansitext.h"

#include <windows.h>

namespace fiscal::win32 {
namespace {

constexpr UINT kAnsiCodePage = 1252;

std::wstring toWide(UINT codePage, std::string_view bytes)
{
    // The platform call treats a size of zero as an error, so empty text never reaches it.
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    // With the size given, no terminator is needed or counted, and null characters inside the text
    // are converted like others.
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

// `defaultChar` only for code pages that take one (not UTF-8).
std::string toBytes(UINT codePage, DWORD flags, std::wstring_view text, const char *defaultChar)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, defaultChar, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // Flags and replacement must match the measuring call, or the length could be wrong.
    WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), length, defaultChar,
                        nullptr);
    return bytes;
}

}  // namespace

std::wstring fromUtf8(std::string_view text)
{
    return toWide(CP_UTF8, text);
}

std::string toUtf8(std::wstring_view text)
{
    return toBytes(CP_UTF8, 0, text, nullptr);
}

std::string toAnsi(std::wstring_view text)
{
    // Without WC_NO_BEST_FIT_CHARS the platform would turn, say, "Ω" into "O".
    return toBytes(kAnsiCodePage, WC_NO_BEST_FIT_CHARS, text, "?");
}

std::wstring fromAnsi(std::string_view bytes)
{
    return toWide(kAnsiCodePage, bytes);
}

}  // namespace fiscal::win32
