// The virtual fiscal printer both driver faces drive: one document at a
// time, a coupon counter (COO), the day's and the running grand totals,
// tax rates and payment forms loaded by index, X and Z reports, the linked
// card-payment receipt, paper feed, drawer and paper sensor.
//
// Every command either succeeds or is refused; a refused command changes
// nothing and prints nothing. Texts are Windows-1252 bytes. Each face turns
// the results into its own codes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "amount.h"
#include "clock.h"
#include "paper.h"

namespace vprinter {

enum class Command;

enum class Result {
    Ok,
    OutOfSequence,         // not allowed in the current document state
    NoSale,                // needs an item sold first
    NotPaid,               // closing a coupon that is not fully paid
    AlreadyTotalled,       // changing a coupon that payment has begun on
    DayClosed,             // after the Z reduction nothing fiscal is accepted that date
    DayNotClosed,          // a new date while the previous day still waits for its Z
    ClockBehind,           // the clock is earlier than the last date in the fiscal memory
    MemoryFull,            // every Z reduction the fiscal memory holds is made
    HeaderAlreadyPrinted,  // the coupon is already open
    TaxRateNotLoaded,
    BadTaxIndex,
    BadTaxRate,
    BadPaymentIndex,
    PaymentFormNotLoaded,
    BadPaymentName,
    BadProductCode,
    BadUnitPrice,
    BadQuantity,
    ItemLimitExceeded,
    ZeroAmount,
    NoItemToDiscount,
    BadItemDiscount,
    BadSubtotalDiscount,
    BadSurcharge,
    BadItemCancel,
    BadCouponCancel,
    LinkedNotFound,
    BadInstallments,
    UnknownRegister,
    PaperOut,
    PaperLow,              // only the paper sensor answers this; printing goes on
    CoverOpen,
    BadFeed,
};

enum class DocState { NoDocument, CouponOpen, ItemSold, Paying, Paid, LinkedReceiptOpen };

enum class PaperLevel { Enough, Low, Out };

struct Consumer {
    std::string name, address, id;  // each may be empty
};

struct Sale {
    std::string code, description, unit;
    int taxIndex = 0;  // 0 is exempt; 1..16 need a loaded rate
    Milli unitPrice = 0;
    Milli quantity = 0;
};

// A discount or surcharge: an amount in cents, or a rate in hundredths of a
// percent.
struct Adjustment {
    bool percent = false;
    std::int64_t value = 0;
};

struct Payment {
    int formIndex = 0;          // 1..20
    std::string formName;       // empty: the name loaded at formIndex
    std::string description;    // printed under the form, may be empty
    Cents amount = 0;
    bool linkable = false;      // a linked receipt may be issued for it
};

struct LinkedRequest {
    std::optional<int> coo;         // none: the last coupon
    std::optional<int> formIndex;   // none: any linkable payment
    std::optional<Cents> amount;    // none: what those payments add up to
    int installments = 1;
};

constexpr int kMaxTaxIndex = 16;
constexpr int kMaxFormIndex = 20;
constexpr int kCooRegister = 18;
constexpr Cents kItemLimit = 9'999'999'999;  // 99.999.999,99
constexpr int kMaxFeedLines = 999;
// How many Z reductions a fiscal memory holds: a new printer's, and the most
// a setting may give.
constexpr int kDefaultReductionLimit = 3000;
constexpr int kMaxReductionLimit = 99999;

struct ItemLine {
    std::string code;
    Cents total = 0;
    Cents discount = 0;
    bool cancelled = false;
    bool operator==(const ItemLine &) const = default;
};

struct PaymentLine {
    int formIndex = 0;
    Cents amount = 0;
    bool linkable = false;
    bool operator==(const PaymentLine &) const = default;
};

// What is kept of the last closed coupon, for cancelling it and linking to it.
struct LastCoupon {
    int coo = 0;
    Cents total = 0;
    std::vector<PaymentLine> payments;
    bool cancelled = false;
    bool operator==(const LastCoupon &) const = default;
};

// Everything the printer remembers: its fiscal memory (counters, totals,
// the day, what is loaded) and the document in progress. This is what the
// state file keeps between runs.
struct FiscalMemory {
    std::string serial;
    int coo = 0;              // every coupon, cancelled or not
    int coupons = 0;          // fiscal coupons closed, ever
    int linkedReceipts = 0;   // linked receipts issued, ever
    int reductions = 0;       // Z reductions (CRZ)
    int reductionLimit = kDefaultReductionLimit;  // the Z reductions it holds
    int restarts = 0;         // times the printer was started
    Cents grandTotal = 0;
    std::optional<Date> dayOpen;          // the open fiscal day, if one is
    Cents dayGross = 0;
    int couponsToday = 0;
    int cancelledToday = 0;
    std::optional<Date> lastReductionDay;  // the day the last Z closed
    std::optional<LocalTime> lastDocument; // when the last fiscal document printed
    std::array<std::int64_t, kMaxTaxIndex + 1> taxRates{};  // 0: not loaded
    std::array<std::string, kMaxFormIndex + 1> forms{};     // empty: not loaded
    // The document in progress.
    DocState document = DocState::NoDocument;
    std::vector<ItemLine> items;
    Cents subtotalAdjust = 0;
    Cents paid = 0;
    std::vector<PaymentLine> payments;
    std::optional<LastCoupon> last;

    bool operator==(const FiscalMemory &) const = default;
};

// What a fresh printer remembers, its serial number made from `now`.
FiscalMemory freshMemory(LocalTime now, int reductionLimit = kDefaultReductionLimit);

class VirtualPrinter {
public:
    explicit VirtualPrinter(Paper &paper, const Clock &clock = Clock::system());

    Result printHeader();                     // opens a coupon with no consumer
    Result openCoupon(const Consumer &consumer);
    // With openIfNeeded a sale with no document open opens the coupon first.
    Result sellItem(const Sale &sale, bool openIfNeeded);
    Result cancelItem(int number);
    Result discountItem(const Adjustment &adjustment);
    Result discountSubtotal(const Adjustment &adjustment);
    Result surchargeSubtotal(const Adjustment &adjustment);
    Result pay(const Payment &payment);
    // Closes the paid coupon or the open linked receipt.
    Result closeDocument(const std::string &operatorName, const std::string &promoText);
    Result cancelCurrentCoupon();
    Result cancelLastCoupon(const std::string &operatorName);
    Result openLinkedReceipt(const LinkedRequest &request);
    Result printFreeText(const std::string &text);  // only inside the linked receipt
    // Opens, prints and closes a linked receipt in one command.
    Result emitLinkedReceipt(const LinkedRequest &request);
    Result feedPaper(int lines);
    Result xReading();
    Result zReduction();
    Result loadTaxRate(int index, std::int64_t hundredths);
    Result loadPaymentForm(int index, const std::string &name);
    Result openDrawer();
    Result readRegister(int number, std::string &value) const;
    // Ok with paper, PaperLow near its end, PaperOut without.
    Result paperSensor() const;

    DocState state() const { return m_mem.document; }
    int coo() const { return m_mem.coo; }
    Cents grandTotal() const { return m_mem.grandTotal; }
    Cents dayGross() const { return m_mem.dayGross; }
    Cents subtotal() const;
    Cents paid() const { return m_mem.paid; }
    // After today's Z: nothing fiscal until tomorrow.
    bool dayClosed() const;
    // A day of an earlier date is still open: it needs its Z.
    bool dayPending() const;
    // What the fiscal day's rules say to a sale now: Ok, DayClosed,
    // DayNotClosed or ClockBehind.
    Result dayCheck() const { return checkDay(false); }
    // The last Z reduction the fiscal memory holds is made: no more fiscal documents.
    bool memoryFull() const { return m_mem.reductions >= m_mem.reductionLimit; }
    bool drawerOpen() const { return m_drawerOpen; }
    int couponsToday() const { return m_mem.couponsToday; }
    int cancelledToday() const { return m_mem.cancelledToday; }
    void setPaperPresent(bool present) { m_paperLevel = present ? PaperLevel::Enough : PaperLevel::Out; }
    void setPaperLevel(PaperLevel level) { m_paperLevel = level; }
    void setCoverOpen(bool open) { m_coverOpen = open; }

    const FiscalMemory &memory() const { return m_mem; }
    void restore(FiscalMemory memory) { m_mem = std::move(memory); }
    // The printer is switched on: one more start in its memory.
    void powerOn() { ++m_mem.restarts; }
    // The condition ("paper-out", "cover-open", "paper-low") that decided the
    // last answer, if one did; reading clears it.
    std::string takeConditionNote() const;

private:
    // The command's checks before the document's state, then the state's
    // answer (commandrules.h).
    Result admit(Command command) const;
    // The fiscal day's rules; `pendingDayAllowed` for what a day left open
    // on an earlier date still accepts (its X, its Z, cancelling its coupon).
    Result checkDay(bool pendingDayAllowed) const;
    // The cover and the paper.
    Result checkMechanism() const;
    // Opens the day if needed; the time the document is stamped with.
    LocalTime stamp();
    Result validateLinked(const LinkedRequest &request, Cents &amount) const;
    void startCoupon();
    void closeCoupon(const std::string &operatorName, const std::string &promoText);
    void clearCoupon();
    void startLinkedReceipt(const LinkedRequest &request, Cents amount);

    Paper &m_paper;
    const Clock &m_clock;
    FiscalMemory m_mem;
    bool m_drawerOpen = false;
    PaperLevel m_paperLevel = PaperLevel::Enough;
    bool m_coverOpen = false;
    mutable std::string m_conditionNote;
};

}  // namespace vprinter
