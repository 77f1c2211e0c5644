// The test panel as designed: the one description both window layers build
// TForm1 from.
#pragma once

#include "design.h"
#include "handlers.h"

namespace kesta {

extern const design::Design<TForm1Handlers> princDesign;

}  // namespace kesta
