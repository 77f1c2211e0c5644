// The walkthrough window as designed: the one description both window
// layers build TForm1 from.
#pragma once

#include "design.h"
#include "handlers.h"

namespace cupomtef {

extern const design::Design<TForm1Handlers> unit1Design;

}  // namespace cupomtef
