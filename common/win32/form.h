// A designed window whose buttons run member functions of `Handlers`, as
// the design table names them.
#pragma once

#include <vector>

#include "design.h"
#include "designedwindow.h"

namespace fiscal::win32 {

template <class Handlers>
class Form final : public DesignedWindow {
public:
    Form(const design::Design<Handlers> &design, Handlers &handlers)
        : DesignedWindow(design.window, rowsOf(design.controls)),
          m_controls(design.controls),
          m_handlers(handlers)
    {
    }

private:
    static std::vector<ControlRow> rowsOf(std::span<const design::Control<Handlers>> controls)
    {
        std::vector<ControlRow> rows;
        rows.reserve(controls.size());
        for (const design::Control<Handlers> &c : controls)
            rows.push_back({c.name, c.kind, c.parent, c.place, c.text, c.click != nullptr,
                            c.focus, c.visible, c.font, c.textColour, c.background, c.items,
                            c.itemHeight, c.autoSize});
        return rows;
    }

    void clicked(std::size_t row) override
    {
        if (const auto click = m_controls[row].click)
            (m_handlers.*click)();
    }

    std::span<const design::Control<Handlers>> m_controls;
    Handlers &m_handlers;
};

}  // namespace fiscal::win32
