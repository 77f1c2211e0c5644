// A window's design as data: the controls, their kinds, places, sizes,
// captions, start texts, fonts, focus order and handlers. Every window
// layer builds its window from this and holds no layout of its own.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace design {

enum class Kind { Button, Edit, Label, GroupBox, Picture, ComboBox };

// Designed pixels at 96 dots per inch.
struct Rect {
    int x, y, width, height;
    bool operator==(const Rect &) const = default;
};

struct Point {
    int x, y;
    bool operator==(const Point &) const = default;
};

struct Size {
    int width, height;
    bool operator==(const Size &) const = default;
};

// A face as designed: `height` is the designed font height, negative for a
// character height in pixels (-11 for MS Sans Serif 8 pt).
struct Font {
    const char *face;
    int height;
    bool bold;
};

// 0xRRGGBB.
using Colour = unsigned;

// System colours a design refers to by role.
enum class SystemColour { ThreeDLight, ButtonFace, WindowText };

// One control as designed, apart from what its click runs: what every
// window builder reads.
struct Row {
    const char *name;    // "Button1", "Edit2", "GroupBox3"...
    Kind kind;
    const char *parent;  // the group box holding it; nullptr: the window itself
    Rect place;          // relative to the parent's top-left corner
    // UTF-8. Button, label and group box: the caption; edit: the start text;
    // picture: the picture's name ("on", "off"); combo box: unused.
    const char *text = nullptr;
    // Position in the keyboard focus order, 0 first; -1: not a tab stop.
    int focus = -1;
    bool visible = true;
    // Set on a group box, it applies to everything inside it; unset: inherited.
    std::optional<Font> font = std::nullopt;
    std::optional<Colour> textColour = std::nullopt;
    std::optional<Colour> background = std::nullopt;
    // Combo box: its items (UTF-8), the fixed item height and the first shown.
    std::span<const char *const> items = {};
    int itemHeight = 0;
    // Label: sized to its caption in the window's font, as designed labels
    // are; the place's width is then unused (0).
    bool autoSize = false;
};

template <class Handlers>
struct Control : Row {
    // Buttons: what a click (or Space/Enter while focused) runs; nullptr: nothing.
    void (Handlers::*click)() = nullptr;
};

struct Window {
    const char *className;  // "TForm1"
    const char *caption;    // UTF-8
    Size outer;             // designed outer size, frame included
    // Designed screen place of the outer frame; nullopt: centred on the screen.
    std::optional<Point> place;
    bool minimizeBox, maximizeBox;  // the close box and system menu are always there
    SystemColour background;
    Font font;
    // Extent of the contents: a smaller window scrolls, nothing moves.
    Size content;
};

template <class Handlers>
struct Design {
    Window window;
    std::span<const Control<Handlers>> controls;  // in creation order
};

// The rows of a design's controls without their handlers, in table order.
template <class Handlers>
std::vector<const Row *> rowsOf(const Design<Handlers> &design)
{
    std::vector<const Row *> rows;
    rows.reserve(design.controls.size());
    for (const Control<Handlers> &c : design.controls)
        rows.push_back(&c);
    return rows;
}

}  // namespace design
