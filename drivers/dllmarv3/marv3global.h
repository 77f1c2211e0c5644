// The one face instance behind the exported functions. Not exported: tests
// that link the face's objects use it to start over with fresh settings.
#pragma once

#include "marv3face.h"

namespace marv3 {

Marv3Face &face();
// Drops the printer and the library state and re-reads the settings.
void resetForTests();

}  // namespace marv3
