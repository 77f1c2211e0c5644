// The two boxes both programs report in. Both are application modal,
// centred on the screen and captioned with the application's display name.
#pragma once

#include <QString>

namespace fiscal {

// The message box: the text, no icon, one OK that Enter and Esc both close.
// Returns when the user closes it.
void showMessage(const QString &text);

// The box a fault inside a driver call ends in: stop icon, one OK, the
// text as given (the core has already put it in its final words).
void showFault(const QString &text);

}  // namespace fiscal
