// Windows-1252, the drivers' code page, and the texts around it: UTF-16 as
// the windows hold it, UTF-8 as the tape, the journal and our boxes take it.
// Toolkit-free, so the programs of both toolkits and the drivers share it.
#pragma once

#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

namespace fiscal::cp1252 {

// Each character the code page cannot hold becomes one '?', never a
// look-alike ("Ω" gives "?", not "O"); a lone surrogate counts as one.
std::string fromUtf16(std::u16string_view text);

// A field's text as a driver takes it: an empty field gives no text at all,
// which the driver sees as a null pointer.
std::optional<std::string> fromField(std::u16string_view text);

#if WCHAR_MAX <= 0xFFFF
// Where wide strings are of 16 bits (Win32's), they are UTF-16 too.
std::string fromUtf16(std::wstring_view text);
std::optional<std::string> fromField(std::wstring_view text);
#endif

// Every byte has a character: the five bytes the code page leaves undefined
// come out as the C1 controls of the same value, as Windows maps them.
std::string toUtf8(std::string_view bytes);

// The exact inverse of toUtf8: nothing when the text is not UTF-8 or holds
// a character the code page cannot.
std::optional<std::string> fromUtf8(std::string_view text);

// True for the bytes that are control characters in 1252 (C0, DEL and the
// five undefined bytes).
bool isControl(unsigned char byte);

}  // namespace fiscal::cp1252
