// What a step needs of a designed window, over its built controls: the
// fields' texts, showing and selecting, the boxes, and the busy look (its
// controls disabled, the wait cursor over the window).
#pragma once

#include <windows.h>

#include "designedcontrols.h"
#include "focusmemory.h"
#include "window.h"

namespace fiscal::win32 {

class ControlsWindow final : public fiscal::Window {
public:
    ControlsWindow(const DesignedControls &controls, FocusMemory &focus)
        : m_controls(controls), m_focus(focus)
    {
    }

    // While busy the window shows the wait cursor.
    bool isBusy() const { return m_busy; }

    std::optional<std::string> fieldText(std::string_view name) const override;
    void setVisible(std::string_view name, bool visible) override;
    void select(std::string_view name, int item) override;
    void showMessage(std::string_view text) override;
    void showFault(std::string_view text) override;
    void busy() override;
    void idle() override;

private:
    void enableInput(bool enable);

    const DesignedControls &m_controls;
    FocusMemory &m_focus;
    bool m_busy = false;
};

}  // namespace fiscal::win32
