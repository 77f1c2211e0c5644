// The program whose window designedsize_test looks at.
#pragma once

#include "design.h"

namespace fiscal::test {

struct ProgramCase {
    const char *name;
    const wchar_t *path;
    const wchar_t *caption;
    const design::Window *design;
};

extern const ProgramCase kProgram;

}  // namespace fiscal::test
