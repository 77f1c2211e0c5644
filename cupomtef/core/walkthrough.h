// The ten steps of the card-paid sale, each one button of the window. The
// steps hand everything to the driver and look at nothing it answers except
// the connection result; they keep no notion of being connected or of an
// open document, so any step may run at any time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "driverq7.h"
#include "reporting.h"

// What the steps need of the window that runs them; its fault box is the
// one every click's work reports a driver fault in.
class WalkthroughView : public fiscal::FaultView {
public:

    // The current text of the named input field ("Edit1".."Edit20") in the
    // driver's code page (Windows-1252), or nothing when the field is empty.
    virtual std::optional<std::string> fieldText(std::string_view field) const = 0;
    // Shows a UTF-8 text in the modal message box; returns once it is closed.
    virtual void showMessage(std::string_view text) = 0;
    virtual void switchIndicatorOn() = 0;
    virtual void switchIndicatorOff() = 0;
};

class Walkthrough {
public:
    Walkthrough(DriverQ7 &driver, WalkthroughView &view);

    void connect();
    void close();
    void openCoupon();
    void sellItem();
    void pay();
    void closeCoupon();
    void feedPaper();
    void openCardReceipt();
    void printReceiptLines();
    void closeCardReceipt();

    std::int32_t handleDriver() const { return HandleDriver; }
    std::int32_t retornoEncerra() const { return RetornoEncerra; }

private:
    DriverQ7 &m_driver;
    WalkthroughView &m_view;
    // What the last connect returned, also when it failed; the close hands it back.
    std::int32_t HandleDriver = 0;
    // What the last close returned; nothing reads it.
    std::int32_t RetornoEncerra = 0;
};
