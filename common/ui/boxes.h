// The two boxes both programs report in. Both are application modal,
// centred on the screen and captioned with the application's display name.
#pragma once

#include <QString>

#include <functional>

namespace fiscal {

// The message box: the text, no icon, one OK that Enter and Esc both close.
// Returns when the user closes it.
void showMessage(const QString &text);

// The box a fault inside a driver call ends in: stop icon, one OK, the
// fault's description with the full stop rule applied.
void showFault(const QString &description);

// Runs one click's work. A fault inside one of its driver calls ends the work
// at that call and is reported in the fault box; anything else propagates.
void reportingFaults(const std::function<void()> &work);

}  // namespace fiscal
