/*
 * Runs the printer's commands against one FiscalMemory. A printing command passes admit() and its
 * argument checks before it changes memory or prints, which is how a refusal leaves both
 * untouched. A coupon goes from startCoupon() through items and payments to closeCoupon(), which
 * adds its amount to the totals and keeps a LastCoupon for cancelling or linking. stamp() opens
 * the fiscal day when a document needs one, and zReduction() closes it.
 */
#include "printer.h"

#include <utility>

#include "commandrules.h"
#include "forms.h"

namespace vprinter {
namespace {

// Amount of an adjustment on `base`: cents as given, or a rate rounded to
// the nearest cent.
Cents adjustmentAmount(const Adjustment &adjustment, Cents base)
{
    if (!adjustment.percent)
        return adjustment.value;
    // The -1 falls under the callers' `amount <= 0` test, so each answers with its own refusal.
    // The bound also keeps the product below small enough for 64 bits at ordinary bases.
    if (adjustment.value > 1'000'000)
        return -1;
    // A rate of 10000 is 100%, and the 5000 rounds half a cent up: 10% (1000) of 1999 cents gives
    // 2004000 / 10000 = 200.
    return (base * adjustment.value + 5000) / 10000;
}

}  // namespace

FiscalMemory freshMemory(LocalTime now, int reductionLimit)
{
    FiscalMemory memory;
    memory.reductionLimit = reductionLimit;
    // Only the digits of the date and time go into the serial, so two memories made at the same
    // `now` get the same one.
    std::string digits;
    for (char c : isoDateTime(now))
        if (c >= '0' && c <= '9')
            digits += c;
    memory.serial = "VP" + digits;
    return memory;
}

VirtualPrinter::VirtualPrinter(Paper &paper, const Clock &clock)
    : m_paper(paper), m_clock(clock), m_mem(freshMemory(clock.now()))
{
}

bool VirtualPrinter::dayClosed() const
{
    // lastReductionDay is the day that was closed, not the date the Z was printed. A Z made today
    // for yesterday's open day therefore leaves today free for sales.
    return !m_mem.dayOpen && m_mem.lastReductionDay == m_clock.today();
}

bool VirtualPrinter::dayPending() const
{
    return m_mem.dayOpen && m_clock.today() > *m_mem.dayOpen;
}

Result VirtualPrinter::checkDay(bool pendingDayAllowed) const
{
    const Date today = m_clock.today();
    // Only dates are compared, so a clock set back within the same day passes. This comes first
    // because the day checks below mean nothing when today's date is wrong.
    if (m_mem.lastDocument && today < std::chrono::floor<std::chrono::days>(*m_mem.lastDocument))
        return Result::ClockBehind;
    if (m_mem.dayOpen && today > *m_mem.dayOpen)
        return pendingDayAllowed ? Result::Ok : Result::DayNotClosed;
    if (dayClosed())
        return Result::DayClosed;
    return Result::Ok;
}

// Low paper passes here; only an open cover or no paper refuses. The cover is looked at first, so
// it wins when both apply. The note is mutable state that stays until takeConditionNote() collects
// it.
Result VirtualPrinter::checkMechanism() const
{
    if (m_coverOpen) {
        m_conditionNote = "cover-open";
        return Result::CoverOpen;
    }
    if (m_paperLevel == PaperLevel::Out) {
        m_conditionNote = "paper-out";
        return Result::PaperOut;
    }
    return Result::Ok;
}

// The order decides which refusal a caller sees when several apply: full memory, then the fiscal
// day, then cover and paper, and the document state last. Nothing in the fiscal memory changes
// here, so commands can call it before their own checks.
Result VirtualPrinter::admit(Command command) const
{
    const Precheck precheck = precheckOf(command);
    if (makesFiscalDocument(command) && memoryFull())
        return Result::MemoryFull;
    if (precheck == Precheck::Fiscal || precheck == Precheck::FiscalOnPendingDay) {
        if (Result r = checkDay(precheck == Precheck::FiscalOnPendingDay); r != Result::Ok)
            return r;
    }
    if (precheck != Precheck::None) {
        if (Result r = checkMechanism(); r != Result::Ok)
            return r;
    }
    return stateAnswer(command, m_mem.document);
}

Result VirtualPrinter::paperSensor() const
{
    switch (m_paperLevel) {
    case PaperLevel::Enough:
        return Result::Ok;
    case PaperLevel::Low:
        m_conditionNote = "paper-low";
        return Result::PaperLow;
    case PaperLevel::Out:
        break;
    }
    m_conditionNote = "paper-out";
    return Result::PaperOut;
}

std::string VirtualPrinter::takeConditionNote() const { return std::exchange(m_conditionNote, {}); }

// Call this only once a command is certain to go ahead, since it writes to the memory. A day
// already open keeps its date, even an earlier one, so a late X or Z still belongs to that day.
LocalTime VirtualPrinter::stamp()
{
    const LocalTime now = m_clock.now();
    if (!m_mem.dayOpen)
        m_mem.dayOpen = std::chrono::floor<std::chrono::days>(now);
    m_mem.lastDocument = now;
    return now;
}

Cents VirtualPrinter::subtotal() const
{
    // The adjustment is signed: discounts made it lower and surcharges higher. Items of 1000 and
    // 500 with 100 off the second and an adjustment of -50 come to 1350.
    Cents sum = m_mem.subtotalAdjust;
    for (const ItemLine &item : m_mem.items)
        if (!item.cancelled)
            sum += item.total - item.discount;
    return sum;
}

void VirtualPrinter::clearCoupon()
{
    m_mem.items.clear();
    m_mem.payments.clear();
    m_mem.subtotalAdjust = 0;
    m_mem.paid = 0;
}

void VirtualPrinter::startCoupon()
{
    // The number is taken on opening, so a coupon cancelled later has still used up its COO.
    ++m_mem.coo;
    m_mem.document = DocState::CouponOpen;
    clearCoupon();
    form::couponHead(m_paper, m_mem.coo, stamp());
}

Result VirtualPrinter::printHeader()
{
    if (Result r = admit(Command::PrintHeader); r != Result::Ok)
        return r;
    startCoupon();
    form::couponTitle(m_paper);
    return Result::Ok;
}

Result VirtualPrinter::openCoupon(const Consumer &consumer)
{
    if (Result r = admit(Command::OpenCoupon); r != Result::Ok)
        return r;
    startCoupon();
    form::consumer(m_paper, consumer);
    form::couponTitle(m_paper);
    return Result::Ok;
}

// Every check comes before startCoupon(), so a refused sale with openIfNeeded neither opens a
// coupon nor uses up a number.
Result VirtualPrinter::sellItem(const Sale &sale, bool openIfNeeded)
{
    if (Result r = admit(openIfNeeded ? Command::SellItemOpening : Command::SellItem);
        r != Result::Ok)
        return r;
    if (sale.code.empty() || sale.code.size() > 14)
        return Result::BadProductCode;
    if (sale.taxIndex < 0 || sale.taxIndex > kMaxTaxIndex)
        return Result::BadTaxIndex;
    // Index 0 skips this test because exempt items have no rate; for the others a stored 0 means
    // nothing was loaded.
    if (sale.taxIndex > 0 && m_mem.taxRates[static_cast<std::size_t>(sale.taxIndex)] == 0)
        return Result::TaxRateNotLoaded;
    if (sale.unitPrice <= 0)
        return Result::BadUnitPrice;
    if (sale.quantity <= 0)
        return Result::BadQuantity;
    // Dividing the limit instead of multiplying price by quantity avoids overflow on huge inputs.
    // It needs the price already known to be positive, and it bounds the product computed next.
    if (sale.quantity > kItemLimit * 10000 / sale.unitPrice)
        return Result::ItemLimitExceeded;
    // Price and quantity both count thousandths, so their product is in millionths and 10000 of
    // those make a cent. A price of 2500 and a quantity of 1500 give 3755000 / 10000 = 375 cents.
    // Very small products round to 0 and are refused.
    const Cents total = (sale.unitPrice * sale.quantity + 5000) / 10000;
    if (total == 0)
        return Result::ZeroAmount;

    if (m_mem.document == DocState::NoDocument) {
        startCoupon();
        form::couponTitle(m_paper);
    }
    m_mem.items.push_back({sale.code, total, 0, false});
    m_mem.document = DocState::ItemSold;
    form::item(m_paper, m_mem.items.size(), sale, total);
    return Result::Ok;
}

Result VirtualPrinter::cancelItem(int number)
{
    if (Result r = admit(Command::CancelItem); r != Result::Ok)
        return r;
    // Item numbers start at 1 and are positions in the list. Cancelled items stay in it, so the
    // numbers already printed keep pointing at the same items.
    if (number < 1 || static_cast<std::size_t>(number) > m_mem.items.size())
        return Result::BadItemCancel;
    ItemLine &item = m_mem.items[static_cast<std::size_t>(number) - 1];
    if (item.cancelled)
        return Result::BadItemCancel;
    item.cancelled = true;
    form::itemCancelled(m_paper, static_cast<std::size_t>(number), item.total - item.discount);
    return Result::Ok;
}

Result VirtualPrinter::discountItem(const Adjustment &adjustment)
{
    if (Result r = admit(Command::DiscountItem); r != Result::Ok)
        return r;
    // The discount goes to the latest item still standing, not to the last one sold if that was
    // cancelled.
    ItemLine *last = nullptr;
    for (ItemLine &item : m_mem.items)
        if (!item.cancelled)
            last = &item;
    if (last == nullptr)
        return Result::NoItemToDiscount;
    const Cents net = last->total - last->discount;
    const Cents amount = adjustmentAmount(adjustment, net);
    // An item must keep at least one cent, hence the strict bound. Repeated discounts work on what
    // is left: 10% twice on 1000 takes 100, then 90.
    if (amount <= 0 || amount >= net)
        return Result::BadItemDiscount;
    last->discount += amount;
    form::itemDiscount(m_paper, amount);
    return Result::Ok;
}

Result VirtualPrinter::discountSubtotal(const Adjustment &adjustment)
{
    if (Result r = admit(Command::AdjustSubtotal); r != Result::Ok)
        return r;
    const Cents base = subtotal();
    const Cents amount = adjustmentAmount(adjustment, base);
    if (amount <= 0 || amount >= base)
        return Result::BadSubtotalDiscount;
    m_mem.subtotalAdjust -= amount;
    form::subtotalDiscount(m_paper, amount);
    return Result::Ok;
}

Result VirtualPrinter::surchargeSubtotal(const Adjustment &adjustment)
{
    if (Result r = admit(Command::AdjustSubtotal); r != Result::Ok)
        return r;
    const Cents base = subtotal();
    const Cents amount = adjustmentAmount(adjustment, base);
    // Subtracting the base from the limit keeps the new subtotal within kItemLimit without first
    // forming a sum above it.
    if (amount <= 0 || amount > kItemLimit - base)
        return Result::BadSurcharge;
    m_mem.subtotalAdjust += amount;
    form::subtotalSurcharge(m_paper, amount);
    return Result::Ok;
}

Result VirtualPrinter::pay(const Payment &payment)
{
    if (Result r = admit(Command::Pay); r != Result::Ok)
        return r;
    const Cents total = subtotal();
    // The subtotal is 0 or less when nothing was sold or when cancellations used it up.
    if (total <= 0)
        return Result::NoSale;
    if (payment.formIndex < 1 || payment.formIndex > kMaxFormIndex)
        return Result::BadPaymentIndex;
    // A name given with the payment wins over the loaded one. The index must have been checked by
    // now, as it selects the table entry.
    const std::string name = payment.formName.empty()
                                 ? m_mem.forms[static_cast<std::size_t>(payment.formIndex)]
                                 : payment.formName;
    if (name.empty())
        return Result::PaymentFormNotLoaded;
    if (payment.amount <= 0)
        return Result::ZeroAmount;
    if (payment.amount > kItemLimit)
        return Result::ItemLimitExceeded;

    // The first payment still finds ItemSold and prints the total; the state then moves on, so
    // later payments do not print it again.
    if (m_mem.document == DocState::ItemSold)
        form::total(m_paper, total);
    m_mem.payments.push_back({payment.formIndex, payment.amount, payment.linkable});
    m_mem.paid += payment.amount;
    form::payment(m_paper, name, payment.amount, payment.description);
    // Payments add up until they cover the total. For 1000 due, paying 600 leaves Paying, and
    // another 500 gives Paid with 100 in change.
    if (m_mem.paid >= total) {
        m_mem.document = DocState::Paid;
        form::change(m_paper, m_mem.paid - total);
    } else {
        m_mem.document = DocState::Paying;
    }
    return Result::Ok;
}

// The subtotal and the payments must be read before clearCoupon() empties them. The totals take
// the sale's amount, not the sum paid, so change never counts as sales.
void VirtualPrinter::closeCoupon(const std::string &operatorName, const std::string &promoText)
{
    const Cents total = subtotal();
    form::closing(m_paper, operatorName, promoText);
    m_mem.dayGross += total;
    m_mem.grandTotal += total;
    ++m_mem.couponsToday;
    ++m_mem.coupons;
    m_mem.last = LastCoupon{m_mem.coo, total, m_mem.payments, false};
    clearCoupon();
    m_mem.document = DocState::NoDocument;
}

Result VirtualPrinter::closeDocument(const std::string &operatorName, const std::string &promoText)
{
    if (Result r = admit(Command::CloseDocument); r != Result::Ok)
        return r;
    // Whatever admit() lets through that is not a paid coupon is handled as the linked receipt,
    // which adds nothing to the totals.
    if (m_mem.document == DocState::Paid) {
        closeCoupon(operatorName, promoText);
        return Result::Ok;
    }
    form::closing(m_paper, operatorName, promoText);  // the linked receipt
    m_mem.document = DocState::NoDocument;
    return Result::Ok;
}

Result VirtualPrinter::cancelCurrentCoupon()
{
    // Allowed on a day left open, so that its Z can follow.
    if (Result r = admit(Command::CancelCurrentCoupon); r != Result::Ok)
        return r;
    // The totals need no correction, because a coupon enters them only in closeCoupon().
    form::currentCouponCancelled(m_paper, m_mem.coo);
    ++m_mem.cancelledToday;
    clearCoupon();
    m_mem.document = DocState::NoDocument;
    return Result::Ok;
}

Result VirtualPrinter::cancelLastCoupon(const std::string &operatorName)
{
    if (Result r = admit(Command::CancelLastCoupon); r != Result::Ok)
        return r;
    if (!m_mem.last || m_mem.last->cancelled)
        return Result::BadCouponCancel;
    // Marking the coupon instead of dropping it makes a second cancellation fail, and a linked
    // receipt for it too. The gross totals keep its amount.
    m_mem.last->cancelled = true;
    ++m_mem.cancelledToday;
    form::lastCouponCancelled(m_paper, m_mem.last->coo, m_mem.last->total, operatorName, stamp());
    return Result::Ok;
}

// Works on the last closed coupon only; a request may leave out its number but not name another.
// `amount` is an output that may be set even when a later check refuses, so use it only on Ok.
Result VirtualPrinter::validateLinked(const LinkedRequest &request, Cents &amount) const
{
    if (Result r = admit(Command::LinkedReceipt); r != Result::Ok)
        return r;
    if (!m_mem.last || m_mem.last->cancelled || request.coo.value_or(m_mem.last->coo) != m_mem.last->coo)
        return Result::LinkedNotFound;
    // With linkable payments of 5000 in form 2 and 3000 in form 3, a request without a form may
    // take up to 8000, and one for form 3 up to 3000.
    Cents linkable = 0;
    for (const PaymentLine &line : m_mem.last->payments)
        if (line.linkable && (!request.formIndex || *request.formIndex == line.formIndex))
            linkable += line.amount;
    if (linkable == 0)
        return Result::LinkedNotFound;
    amount = request.amount.value_or(linkable);
    if (amount <= 0)
        return Result::ZeroAmount;
    if (amount > linkable)
        return Result::LinkedNotFound;
    if (request.installments < 1 || request.installments > 99)
        return Result::BadInstallments;
    return Result::Ok;
}

void VirtualPrinter::startLinkedReceipt(const LinkedRequest &request, Cents amount)
{
    m_mem.document = DocState::LinkedReceiptOpen;
    ++m_mem.linkedReceipts;
    // The index is in range here: validateLinked() found a payment with it, and pay() records only
    // 1 to kMaxFormIndex.
    const std::string formName =
        request.formIndex ? m_mem.forms[static_cast<std::size_t>(*request.formIndex)]
                          : std::string();
    form::linkedReceiptHead(m_paper, m_mem.last->coo, stamp(), request.formIndex, formName,
                            amount, request.installments);
}

Result VirtualPrinter::openLinkedReceipt(const LinkedRequest &request)
{
    Cents amount = 0;
    if (Result r = validateLinked(request, amount); r != Result::Ok)
        return r;
    startLinkedReceipt(request, amount);
    return Result::Ok;
}

Result VirtualPrinter::emitLinkedReceipt(const LinkedRequest &request)
{
    // Checked ahead of everything else, so an impossible index gets BadPaymentIndex instead of the
    // LinkedNotFound that validateLinked() would answer.
    if (request.formIndex && (*request.formIndex < 1 || *request.formIndex > kMaxFormIndex))
        return Result::BadPaymentIndex;
    Cents amount = 0;
    if (Result r = validateLinked(request, amount); r != Result::Ok)
        return r;
    startLinkedReceipt(request, amount);
    form::linkedReceiptEnd(m_paper);
    m_mem.document = DocState::NoDocument;
    return Result::Ok;
}

Result VirtualPrinter::printFreeText(const std::string &text)
{
    if (Result r = admit(Command::FreeText); r != Result::Ok)
        return r;
    form::freeText(m_paper, text);
    return Result::Ok;
}

Result VirtualPrinter::feedPaper(int lines)
{
    if (Result r = admit(Command::FeedPaper); r != Result::Ok)
        return r;
    if (lines < 0 || lines > kMaxFeedLines)
        return Result::BadFeed;
    form::feed(m_paper, lines);
    return Result::Ok;
}

Result VirtualPrinter::xReading()
{
    // Allowed on a day left open: it reads that day.
    if (Result r = admit(Command::XReading); r != Result::Ok)
        return r;
    // stamp() opens the day if none is open, so an X reading alone already makes a later Z
    // necessary.
    form::report(m_paper, "LEITURA X", m_mem, stamp());
    return Result::Ok;
}

Result VirtualPrinter::zReduction()
{
    // Closes the open day, an earlier one too; with nothing sold it closes today.
    if (Result r = admit(Command::ZReduction); r != Result::Ok)
        return r;
    // Counted before the report prints, so the memory handed to the report already includes this
    // reduction.
    ++m_mem.reductions;
    form::report(m_paper, "REDUCAO Z", m_mem, stamp());
    form::dayClosed(m_paper);
    // stamp() has made sure that dayOpen holds a date by now. Copy it before the reset, or
    // dayClosed() could not tell which day was closed.
    m_mem.lastReductionDay = m_mem.dayOpen;
    m_mem.dayOpen.reset();
    m_mem.dayGross = 0;
    m_mem.couponsToday = 0;
    m_mem.cancelledToday = 0;
    // Forgetting the last coupon means that it can no longer be cancelled or linked to once its
    // day is closed.
    m_mem.last.reset();
    return Result::Ok;
}

Result VirtualPrinter::loadTaxRate(int index, std::int64_t hundredths)
{
    if (Result r = admit(Command::LoadTable); r != Result::Ok)
        return r;
    if (index < 1 || index > kMaxTaxIndex)
        return Result::BadTaxIndex;
    // The rate is in hundredths of a percent, so 1800 is 18.00%. Zero is refused because it marks
    // an empty slot.
    if (hundredths <= 0 || hundredths > 9999)
        return Result::BadTaxRate;
    m_mem.taxRates[static_cast<std::size_t>(index)] = hundredths;
    return Result::Ok;
}

Result VirtualPrinter::loadPaymentForm(int index, const std::string &name)
{
    if (Result r = admit(Command::LoadTable); r != Result::Ok)
        return r;
    if (index < 1 || index > kMaxFormIndex)
        return Result::BadPaymentIndex;
    // An empty name would read as "not loaded" in pay().
    if (name.empty() || name.size() > 16)
        return Result::BadPaymentName;
    m_mem.forms[static_cast<std::size_t>(index)] = name;
    return Result::Ok;
}

// Skips admit(), so the drawer opens whatever the day, paper or document state.
Result VirtualPrinter::openDrawer()
{
    m_drawerOpen = true;
    return Result::Ok;
}

Result VirtualPrinter::readRegister(int number, std::string &value) const
{
    // `value` is left alone when the register is unknown.
    if (number != kCooRegister)
        return Result::UnknownRegister;
    value = cooText(m_mem.coo);
    return Result::Ok;
}

}  // namespace vprinter
