// The real windows under Wine at their start: the client area holds the
// whole designed content with no scroll bar. With the thin frames the
// windows were designed with (Wine's defaults) the outer size is exactly
// the designed one; with today's thicker frames (FRAME_METRICS=modern, a
// prefix with a padded border and a tall caption) the window grows just
// enough. A window the user makes smaller still scrolls. Group boxes lie
// beneath what they hold (Kesta has none). One program for
// each window (the two programs' handlers share their class name).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "designedsize.h"
#include "designedwindow.h"
#include "robot.h"

namespace {

bool modernFrames()
{
    const char *metrics = std::getenv("FRAME_METRICS");
    return metrics != nullptr && std::string(metrics) == "modern";
}

int width(const RECT &r) { return r.right - r.left; }
int height(const RECT &r) { return r.bottom - r.top; }

bool hasBar(HWND window, LONG bar)
{
    return (GetWindowLongW(window, GWL_STYLE) & bar) != 0;
}

using fiscal::test::kProgram;
using fiscal::test::ProgramCase;

class DesignedSize : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(DesignedSize, ClientAreaHoldsTheContentAndTheFrameGrowsOnlyWhereItMust)
{
    const ProgramCase &program = GetParam();
    const design::Window &design = *program.design;
    robot::Program run(program.path, {});
    const HWND window = run.waitForWindow(program.caption);
    ASSERT_NE(window, nullptr);

    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    EXPECT_GE(width(client), design.content.width);
    EXPECT_GE(height(client), design.content.height);
    EXPECT_FALSE(hasBar(window, WS_HSCROLL));
    EXPECT_FALSE(hasBar(window, WS_VSCROLL));

    // Just enough: each side is the designed one, or exactly what the frame
    // around the content takes.
    const int frameWidth = width(outer) - width(client);
    const int frameHeight = height(outer) - height(client);
    EXPECT_EQ(width(outer), std::max(design.outer.width, design.content.width + frameWidth));
    EXPECT_EQ(height(outer), std::max(design.outer.height, design.content.height + frameHeight));
    if (modernFrames()) {
        // The prefix really draws thicker frames than the design's outer size allows.
        EXPECT_GT(design.content.width + frameWidth, design.outer.width);
        EXPECT_GT(design.content.height + frameHeight, design.outer.height);
    } else {
        EXPECT_EQ(width(outer), design.outer.width);
        EXPECT_EQ(height(outer), design.outer.height);
    }

    if (design.place) {
        EXPECT_EQ(outer.left, design.place->x);
        EXPECT_EQ(outer.top, design.place->y);
    } else {
        EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - width(outer)) / 2);
        EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - height(outer)) / 2);
    }
    run.close();
}

TEST_P(DesignedSize, AWindowMadeSmallerScrollsItsContent)
{
    const ProgramCase &program = GetParam();
    robot::Program run(program.path, {});
    const HWND window = run.waitForWindow(program.caption);
    ASSERT_NE(window, nullptr);

    RECT outer{};
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, width(outer) - 120, height(outer) - 120,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Sent to the program's thread: its WM_SIZE has been handled on return.
    ASSERT_TRUE(hasBar(window, WS_HSCROLL));
    ASSERT_TRUE(hasBar(window, WS_VSCROLL));

    const HWND first = run.control(fiscal::win32::kFirstControlId);
    ASSERT_NE(first, nullptr);
    // Where the first control is on the screen after scrolling both bars.
    const auto placeAfter = [&](WPARAM request) {
        SendMessageW(window, WM_VSCROLL, request, 0);
        SendMessageW(window, WM_HSCROLL, request, 0);
        RECT place{};
        GetWindowRect(first, &place);
        return place;
    };
    const RECT before = placeAfter(SB_TOP);
    const RECT after = placeAfter(SB_LINEDOWN);
    EXPECT_LT(after.top, before.top);
    EXPECT_LT(after.left, before.left);
    EXPECT_EQ(width(after), width(before));
    // Back to the start, the content is where it was.
    const RECT back = placeAfter(SB_TOP);
    EXPECT_EQ(back.top, before.top);
    EXPECT_EQ(back.left, before.left);
    run.close();
}

bool inside(const RECT &inner, const RECT &outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST_P(DesignedSize, GroupBoxesLieBeneathWhatTheyHold)
{
    const ProgramCase &program = GetParam();
    robot::Program run(program.path, {});
    ASSERT_NE(run.waitForWindow(program.caption), nullptr);
    const HWND content = GetParent(run.control(fiscal::win32::kFirstControlId));
    ASSERT_NE(content, nullptr);

    // Each row's depth in the Z order, 0 on top, and its place on the screen.
    std::vector<int> depth(program.rows.size(), -1);
    std::vector<RECT> place(program.rows.size());
    int below = 0;
    for (HWND c = GetWindow(content, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        const auto row = static_cast<std::size_t>(GetDlgCtrlID(c) - fiscal::win32::kFirstControlId);
        ASSERT_LT(row, depth.size()) << "a control of no design row";
        depth[row] = below++;
        GetWindowRect(c, &place[row]);
    }
    ASSERT_EQ(below, static_cast<int>(program.rows.size()));

    for (std::size_t a = 0; a < program.rows.size(); ++a) {
        for (std::size_t b = 0; b < program.rows.size(); ++b) {
            const design::Row &ra = *program.rows[a];
            const design::Row &rb = *program.rows[b];
            if (ra.kind == design::Kind::GroupBox && rb.kind != design::Kind::GroupBox &&
                inside(place[b], place[a])) {
                EXPECT_GT(depth[a], depth[b]) << ra.name << " beneath " << rb.name;
            }
        }
    }
    run.close();
}

INSTANTIATE_TEST_SUITE_P(Windows, DesignedSize, ::testing::Values(kProgram),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
