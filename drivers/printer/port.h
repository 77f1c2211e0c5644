// The serial ports both faces connect on.
#pragma once

namespace vprinter {

// "COM1".."COM9", the letters in any case; false for null.
bool isPortName(const char *port);

}  // namespace vprinter
