// The test panel as its actions see it, over whichever toolkit draws it.
#pragma once

#include "actions.h"
#include "window.h"

namespace kesta {

class PrincView final : public ActionsView {
public:
    explicit PrincView(fiscal::Window &window) : m_window(window) {}

    // What the panel does once it is built: the port selector shows "COM1";
    // nothing reads it afterwards.
    void FormCreate();

    void showMessage(const std::string &text) override;
    void showRegister(std::string_view text) override;
    void showFault(std::string_view text) override;

private:
    fiscal::Window &m_window;
};

}  // namespace kesta
