// The state file's text: the printer's memory as versioned key=value lines.
//
//   virtual-fiscal-printer-state 1
//   serial=VP20261216093000        1..20 letters, digits or '-'
//   coo=12                         0..999999, and every count below too
//   coupons=10                     fiscal coupons closed, ever
//   linked-receipts=3
//   reductions=2                   Z reductions (CRZ), 0..99999
//   reduction-limit=3000           the Z reductions the fiscal memory holds,
//                                  1..99999, at least reductions; a file
//                                  without it holds the default (3000)
//   restarts=5
//   grand-total=12345              cents, 0..999999999999999999
//   day-open=2026-12-16            the open fiscal day, or -
//   day-gross=1000                 cents
//   day-coupons=3
//   day-cancelled=1
//   last-reduction-day=2026-12-15  the day the last Z closed, or -
//   last-document=2026-12-16T09:30:00   or -
//   rate=01 1200                   one line per loaded rate: index, hundredths of %
//   form=03 CARTAO                 one line per loaded payment form: index, name
//   document=item-sold             none, coupon-open, item-sold, paying, paid or
//                                  linked-receipt-open
//   item=0000000000086 100 0 0     code, total, discount (cents), cancelled 0/1
//   subtotal-adjust=0              cents, may be negative
//   paid=0                         cents
//   payment=01 980 1               form index, cents, linkable 0/1
//   last-coupon=11 150 0           coo, total, cancelled 0/1; or -
//   last-payment=01 150 1          the last coupon's payments
//   end
//
// Texts are Windows-1252 with bytes outside '!'..'~' and '%' written as %XX.
// Every single key but reduction-limit must be present once; rate, form, item, payment and
// last-payment may repeat. The closing "end" line tells a whole file from
// one cut short.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "printer.h"

namespace vprinter {

inline constexpr std::string_view kStateHeader = "virtual-fiscal-printer-state 1";

std::string formatMemory(const FiscalMemory &memory);

// The memory, or nullopt with `problem` saying what is wrong and where.
std::optional<FiscalMemory> parseMemory(std::string_view text, std::string &problem);

// The state file's word for a document in progress ("coupon-open", ...).
const char *documentName(DocState state);

}  // namespace vprinter
