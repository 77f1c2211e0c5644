// The program whose window designedsize_test looks at.
#pragma once

#include <vector>

#include "design.h"

namespace fiscal::test {

struct ProgramCase {
    const char *name;
    const wchar_t *path;
    const wchar_t *caption;
    const design::Window *design;
    std::vector<const design::Row *> rows;  // by control ID, from the first
};

extern const ProgramCase kProgram;

}  // namespace fiscal::test
