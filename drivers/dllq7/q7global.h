// The one face instance behind the exported functions. Not exported: tests
// that link the face's objects use it to start over with fresh settings.
#pragma once

#include "q7face.h"

namespace dllq7 {

Q7Face &face();
// Drops the printer and connection and re-reads the settings.
void resetForTests();

}  // namespace dllq7
