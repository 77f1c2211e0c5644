// The walkthrough window as its steps see it, over whichever toolkit draws it.
#pragma once

#include "walkthrough.h"
#include "window.h"

class TForm1View final : public WalkthroughView {
public:
    explicit TForm1View(fiscal::Window &window) : m_window(window) {}

    std::optional<std::string> fieldText(std::string_view field) const override;
    void showMessage(std::string_view text) override;
    void showFault(std::string_view text) override;
    void switchIndicatorOn() override;
    void switchIndicatorOff() override;

private:
    fiscal::Window &m_window;
};
