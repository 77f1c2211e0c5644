// Builds a Qt window from its design data: the window's own settings, then
// one widget per designed control, by kind. The window classes keep no
// layout of their own.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "design.h"

namespace fiscal {

// The designed face at its designed pixel height.
QFont designFont(const design::Font &font);

// The built controls, by their designed names.
class DesignedControls {
public:
    QWidget *at(std::string_view name) const;
    template <class W>
    W *as(std::string_view name) const
    {
        return qobject_cast<W *>(at(name));
    }

private:
    template <class Handlers>
    friend DesignedControls buildWindow(QWidget &, const design::Design<Handlers> &, Handlers &,
                                        const QString &);

    struct Properties {
        const char *name;
        design::Kind kind;
        const char *parent;
        design::Rect place;
        const char *text;
        int focus;
        bool visible;
        std::optional<design::Font> font;
        std::optional<design::Colour> textColour;
        std::optional<design::Colour> background;
        std::span<const char *const> items;
        int itemHeight;
        bool autoSize;
    };

    // Creates the window's scrolled, fixed-size content.
    QWidget *startWindow(QWidget &form, const design::Window &window);
    void add(const Properties &control, const QString &pictures, std::function<void()> click);
    // Tab order by the designed focus order; the first one takes the focus.
    void finish();

    QWidget *m_content = nullptr;
    std::map<std::string, QWidget *, std::less<>> m_widgets;
    std::vector<std::pair<int, QWidget *>> m_focus;
};

// Sets up `form` as the designed window and creates its controls. Buttons
// run their designed handler on `handlers` (the window itself); pictures
// come from `pictures` + name + ".bmp" (a resource folder such as
// ":/cupomtef/").
template <class Handlers>
DesignedControls buildWindow(QWidget &form, const design::Design<Handlers> &design,
                             Handlers &handlers, const QString &pictures)
{
    DesignedControls built;
    built.startWindow(form, design.window);
    for (const design::Control<Handlers> &c : design.controls) {
        std::function<void()> click;
        if (c.click != nullptr)
            click = [&handlers, run = c.click] { (handlers.*run)(); };
        built.add({c.name, c.kind, c.parent, c.place, c.text, c.focus, c.visible, c.font,
                   c.textColour, c.background, c.items, c.itemHeight, c.autoSize},
                  pictures, std::move(click));
    }
    built.finish();
    return built;
}

}  // namespace fiscal
