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
    Form(const design::Design<Handlers> &design, Handlers &handlers, DriverThread &driverThread)
        : DesignedWindow(design.window, design::rowsOf(design), driverThread)
    {
        for (const design::Control<Handlers> &c : design.controls)
            m_clicks.push_back(stepOf(steps(), handlers, c.click));
    }

private:
    void clicked(std::size_t row) override
    {
        if (m_clicks[row])
            m_clicks[row]();
    }

    std::vector<std::function<void()>> m_clicks;  // by design row
};

}  // namespace fiscal::win32
