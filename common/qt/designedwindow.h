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

class QtWindow;

// The designed face at its designed pixel height.
QFont designFont(const design::Font &font);

// The built controls, by their designed names.
class DesignedControls {
public:
    template <class F>
    void forEach(F &&visit) const
    {
        for (const auto &[name, widget] : m_widgets)
            visit(widget);
    }
    QWidget *at(std::string_view name) const;
    template <class W>
    W *as(std::string_view name) const
    {
        return qobject_cast<W *>(at(name));
    }

private:
    template <class Handlers>
    friend void buildWindow(QtWindow &, const design::Design<Handlers> &, Handlers &,
                            const QString &);

    // Creates the window's scrolled, fixed-size content.
    QWidget *startWindow(QWidget &form, const design::Window &window);
    void add(const design::Row &control, const QString &pictures, std::function<void()> click);
    // Tab order by the designed focus order; the first one takes the focus.
    void finish();

    QWidget *m_content = nullptr;
    std::map<std::string, QWidget *, std::less<>> m_widgets;
    std::vector<std::pair<int, QWidget *>> m_focus;
};

}  // namespace fiscal
