// On a 1366 × 768 screen the printer window, where it opens by default,
// sits beside a program at its designed place: both whole, apart. Built
// once for each program, over its own design.
#include <gtest/gtest.h>

#include "programwindow.h"
#include "impressoradesign.h"

namespace {

using design::Rect;

constexpr Rect kScreen{0, 0, 1366, 768};
constexpr int kTaskBar = 40;  // a task bar or panel along the bottom
constexpr Rect kWorkArea{0, 0, kScreen.width, kScreen.height - kTaskBar};

// A program's outer rectangle: its designed size with the frame a layer
// may add, at its designed place or centred on the work area.
Rect programOuter(const design::Window &window)
{
    const int width = window.outer.width + impressora::design::window.frameAllowance;
    const int height = window.outer.height + impressora::design::window.frameAllowance;
    if (window.place)
        return {window.place->x, window.place->y, width, height};
    return {kWorkArea.x + (kWorkArea.width - width) / 2, kWorkArea.y + (kWorkArea.height - height) / 2,
            width, height};
}

bool inside(const Rect &r, const Rect &area)
{
    return r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width &&
           r.y + r.height <= area.y + area.height;
}

bool apart(const Rect &a, const Rect &b)
{
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
           b.y + b.height <= a.y;
}

}  // namespace

// BESIDE names the program, BesideCupomtef or BesideKesta.
TEST(BESIDE, BothWholeOnTheScreenAndApart)
{
    const Rect printer = impressora::design::defaultOuter(kWorkArea);
    EXPECT_TRUE(inside(printer, kWorkArea)) << "the printer window lies inside the work area";
    EXPECT_EQ(printer.x + printer.width, kWorkArea.width) << "at the work area's right-hand edge";
    EXPECT_GE(printer.width, impressora::design::window.smallest.width) << "no smaller than it may be made";
    EXPECT_GE(printer.height, impressora::design::window.smallest.height) << "no smaller than it may be made";
    const Rect outer = programOuter(programWindow());
    EXPECT_TRUE(inside(outer, kScreen)) << "the program lies inside the screen";
    EXPECT_TRUE(apart(outer, printer)) << "the program and the printer window do not overlap";
}
