// In which document states the printer accepts each command, and what it
// checks before the state: one row per command.
#pragma once

#include "printer.h"

namespace vprinter {

enum class Command {
    PrintHeader,
    OpenCoupon,
    SellItem,
    SellItemOpening,  // a sale that opens the coupon when none is open
    CancelItem,
    DiscountItem,
    AdjustSubtotal,   // discount or surcharge on the subtotal
    Pay,
    CloseDocument,
    CancelCurrentCoupon,
    CancelLastCoupon,
    LinkedReceipt,
    FreeText,
    XReading,
    ZReduction,
    FeedPaper,
    LoadTable,        // a tax rate or a payment form
};

// What a command passes before its state is looked at.
enum class Precheck {
    None,
    Mechanism,           // the cover and the paper
    Fiscal,              // the fiscal day's rules, then the mechanism
    FiscalOnPendingDay,  // as Fiscal, but a day left open on an earlier date is accepted
};

Precheck precheckOf(Command command);
// The command makes or continues a fiscal document (a coupon, its
// cancellation, a linked receipt, a Z reduction), which a full fiscal memory
// refuses; readings, paper feed, tables and cancelling an open coupon are not.
bool makesFiscalDocument(Command command);
// Ok where the command is accepted in `state`, else the refusal.
Result stateAnswer(Command command, DocState state);

}  // namespace vprinter
