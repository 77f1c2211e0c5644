// What the test panel sets on the application before its window opens.
#pragma once

namespace kesta {

// Title "Kesta" (every box's caption and the task bar entry), the classic
// unthemed look and the program icon. Call after the QApplication exists.
void setUpApplication();

}  // namespace kesta
