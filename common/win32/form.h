// A designed window whose buttons run member functions of `Handlers`, as
// the design table names them, each click as one step.
#pragma once

#include <functional>
#include <vector>

#include "design.h"
#include "designedwindow.h"
#include "steprunner.h"

namespace fiscal::win32 {

template <class Handlers>
class Form final : public DesignedWindow {
public:
    Form(const design::Design<Handlers> &design, DriverRoute &route)
        : DesignedWindow(design.window, design::rowsOf(design), route), m_design(design)
    {
    }

    // Creates the window as DesignedWindow::create does, its buttons running
    // their handlers on `handlers` (the window itself).
    void create(Handlers &handlers, HINSTANCE instance, HICON bigIcon, HICON smallIcon,
                HWND owner = nullptr)
    {
        m_clicks.clear();
        for (const design::Control<Handlers> &c : m_design.controls)
            m_clicks.push_back(stepOf(steps(), handlers, c.click));
        DesignedWindow::create(instance, bigIcon, smallIcon, owner);
    }

private:
    void clicked(std::size_t row) override
    {
        if (m_clicks[row])
            m_clicks[row]();
    }

    const design::Design<Handlers> &m_design;
    std::vector<std::function<void()>> m_clicks;  // by design row
};

// A form and the program's view over its steps, built in that order: a
// window class holds it as a base ahead of the handlers it hands the view,
// so they are handed a view that is already built.
template <class Handlers, class View>
struct ViewedForm {
    ViewedForm(const design::Design<Handlers> &design, DriverRoute &route)
        : m_form(design, route), m_view(m_form.steps())
    {
    }

    Form<Handlers> m_form;
    View m_view;
};

}  // namespace fiscal::win32
