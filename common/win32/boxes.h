// The two boxes both programs report in: the platform's message box,
// application modal, centred on the screen, captioned with the application
// title.
#pragma once

#include <string>
#include <string_view>

namespace fiscal::win32 {

// Every box's caption. Until a program sets one, the program file's name as
// fiscal::defaultApplicationTitle makes it.
void setApplicationTitle(std::wstring title);
const std::wstring &applicationTitle();

// The message box: the UTF-8 text, no icon, one OK (Enter and Esc close it).
// Returns when the user has closed it.
void showMessage(std::string_view text);

// The fault box: stop icon, one OK, the UTF-8 text as given (already final).
void showFault(std::string_view text);

}  // namespace fiscal::win32
