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

template <class Handlers>
std::vector<const design::Row *> rowsOf(const design::Design<Handlers> &design)
{
    std::vector<const design::Row *> rows;
    for (const design::Control<Handlers> &c : design.controls)
        rows.push_back(&c);
    return rows;
}

extern const ProgramCase kProgram;

}  // namespace fiscal::test
