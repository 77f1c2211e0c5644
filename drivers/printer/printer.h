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
#include "paper.h"

namespace vprinter {

enum class Result {
    Ok,
    OutOfSequence,         // not allowed in the current document state
    NoSale,                // needs an item sold first
    NotPaid,               // closing a coupon that is not fully paid
    AlreadyTotalled,       // changing a coupon that payment has begun on
    DayClosed,             // after the Z reduction nothing fiscal is accepted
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
    BadFeed,
};

enum class DocState { NoDocument, CouponOpen, ItemSold, Paying, Paid, LinkedReceiptOpen };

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

class VirtualPrinter {
public:
    explicit VirtualPrinter(Paper &paper) : m_paper(paper) {}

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
    Result paperSensor() const { return m_paperPresent ? Result::Ok : Result::PaperOut; }

    DocState state() const { return m_state; }
    int coo() const { return m_coo; }
    Cents grandTotal() const { return m_grandTotal; }
    Cents dayGross() const { return m_dayGross; }
    Cents subtotal() const;
    Cents paid() const { return m_paid; }
    bool dayClosed() const { return m_dayClosed; }
    bool drawerOpen() const { return m_drawerOpen; }
    int couponsToday() const { return m_couponsToday; }
    int cancelledToday() const { return m_cancelledToday; }
    void setPaperPresent(bool present) { m_paperPresent = present; }

private:
    struct Item {
        std::string code;
        Cents total = 0;
        Cents discount = 0;
        bool cancelled = false;
    };
    struct PaymentLine {
        int formIndex;
        Cents amount;
        bool linkable;
    };
    // What is kept of the last closed coupon, for cancelling it and linking to it.
    struct LastCoupon {
        int coo = 0;
        Cents total = 0;
        std::vector<PaymentLine> payments;
        bool cancelled = false;
    };

    Result checkPrinting() const;
    Result checkAdjustable() const;
    Result validateLinked(const LinkedRequest &request, Cents &amount) const;
    void startCoupon();
    void printConsumer(const Consumer &consumer);
    void closeCoupon(const std::string &operatorName, const std::string &promoText);
    void startLinkedReceipt(const LinkedRequest &request, Cents amount);
    void printReport(const char *title);
    void print(const std::string &line) { m_paper.printLine(line); }
    void printWrapped(const std::string &text);
    void rule(char c = '-');

    Paper &m_paper;
    DocState m_state = DocState::NoDocument;
    int m_coo = 0;
    Cents m_grandTotal = 0;
    Cents m_dayGross = 0;
    int m_couponsToday = 0;
    int m_cancelledToday = 0;
    bool m_dayClosed = false;
    bool m_drawerOpen = false;
    bool m_paperPresent = true;
    std::array<std::int64_t, kMaxTaxIndex + 1> m_taxRates{};  // 0: not loaded
    std::array<std::string, kMaxFormIndex + 1> m_forms{};     // empty: not loaded
    // The open coupon.
    std::vector<Item> m_items;
    Cents m_subtotalAdjust = 0;
    Cents m_paid = 0;
    std::vector<PaymentLine> m_payments;
    std::optional<LastCoupon> m_last;
};

}  // namespace vprinter
