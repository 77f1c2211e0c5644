// The printed forms: what each document puts on the paper, line by line.
// Which command may print what, and what it changes, is the printer's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "amount.h"
#include "clock.h"
#include "paper.h"

namespace vprinter {

struct Consumer;
struct FiscalMemory;
struct Sale;

// The COO as the printer shows it and as its register reads: six digits.
std::string cooText(int coo);

namespace form {

// Shop header, COO and date; then, for a sale, the consumer and the title.
void couponHead(Paper &paper, int coo, LocalTime now);
void consumer(Paper &paper, const Consumer &consumer);
void couponTitle(Paper &paper);

void item(Paper &paper, std::size_t number, const Sale &sale, Cents total);
void itemCancelled(Paper &paper, std::size_t number, Cents amount);
void itemDiscount(Paper &paper, Cents amount);
void subtotalDiscount(Paper &paper, Cents amount);
void subtotalSurcharge(Paper &paper, Cents amount);

// The total, printed once before the first payment.
void total(Paper &paper, Cents total);
void payment(Paper &paper, const std::string &name, Cents amount,
             const std::string &description);
void change(Paper &paper, Cents change);
// The foot of a coupon or a linked receipt.
void closing(Paper &paper, const std::string &operatorName, const std::string &promoText);

void currentCouponCancelled(Paper &paper, int coo);
void lastCouponCancelled(Paper &paper, int coo, Cents total, const std::string &operatorName,
                         LocalTime now);

// The form is printed when one was asked for: its name, or its index when
// none is loaded there.
void linkedReceiptHead(Paper &paper, int coo, LocalTime now, std::optional<int> formIndex,
                       const std::string &formName, Cents amount, int installments);
void linkedReceiptEnd(Paper &paper);
void freeText(Paper &paper, const std::string &text);

void report(Paper &paper, const char *title, const FiscalMemory &memory, LocalTime now);
void dayClosed(Paper &paper);

void feed(Paper &paper, int lines);

}  // namespace form
}  // namespace vprinter
