// The virtual printer's state machine, counters and day closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "printer.h"
#include "recordingpaper.h"

namespace vprinter {
namespace {

using test::RecordingPaper;

// Where a case starts from.
enum class Start {
    FreshDay,     // nothing sold yet
    NoDocument,   // after one coupon paid by card and closed
    CouponOpen,
    ItemSold,     // one item of 1,00
    Paying,       // 0,40 of 1,00 paid
    Paid,
    LinkedOpen,   // the card receipt of the closed coupon
    DayClosed,
};

// Unit price and quantity both count thousandths, so 1000 x 1000 / 10 000 comes to 100 cents. The
// tax index is left at its default, which sells without a loaded rate; cases that need another
// value change their own copy.
Sale oneReal()
{
    Sale sale;
    sale.code = "001";
    sale.description = "Produto Teste";
    sale.unit = "UN";
    sale.unitPrice = 1000;
    sale.quantity = 1000;
    return sale;
}

// The form is named in the payment itself, so it need not be loaded first. The closing true marks
// it as a card payment, which a linked receipt later depends on.
Payment card(Cents amount) { return {1, "CARTAO", "", amount, true}; }

// Walks a fresh printer to the wanted state through its public commands, so each state is reached
// the way a till would reach it. The printer must be new: the first step opens a coupon, which is
// refused while another document is open.
void bringTo(VirtualPrinter &p, Start start)
{
    // ASSERT_EQ needs a function that returns void, hence the lambda. A failed step marks the test
    // as failed but returns only from the lambda, so the steps after it still run.
    auto ok = [](Result r) { ASSERT_EQ(r, Result::Ok); };
    if (start == Start::FreshDay)
        return;
    // These three starts share one finished coupon of 100 cents paid by card. It gives the linked
    // receipt something to refer to, cancelLastCoupon something to cancel and the Z reduction a
    // day with sales.
    if (start == Start::NoDocument || start == Start::LinkedOpen || start == Start::DayClosed) {
        ok(p.openCoupon({}));
        ok(p.sellItem(oneReal(), false));
        ok(p.pay(card(100)));
        ok(p.closeDocument("Op", ""));
        if (start == Start::LinkedOpen)
            ok(p.openLinkedReceipt({}));
        if (start == Start::DayClosed)
            ok(p.zReduction());
        return;
    }
    // From here the starts lie on one path: open, one item, 40 paid, 100 paid. Each early return
    // stops at its own state, so the order of the steps has to follow the order of the states.
    ok(p.openCoupon({}));
    if (start == Start::CouponOpen)
        return;
    ok(p.sellItem(oneReal(), false));
    if (start == Start::ItemSold)
        return;
    ok(p.pay(card(40)));
    if (start == Start::Paying)
        return;
    // 40 + 60 reaches exactly the 100 due, so the coupon is paid with no change.
    ok(p.pay(card(60)));
}

// Everything a refused command must leave as it was.
struct Snapshot {
    DocState state;
    int coo;
    Cents grandTotal, dayGross, subtotal, paid;
    // Kept beside the document state because a closed day is not a DocState of its own: after the
    // Z the state reads NoDocument, as it does between two coupons.
    bool dayClosed;
    // Only the number of printed lines is kept. That is enough to show that a refused command put
    // nothing on paper.
    std::size_t lines;
    // The defaulted comparison covers each member, so a field added to the struct is compared too,
    // as long as snapshot() fills it in the same position.
    bool operator==(const Snapshot &) const = default;
};

// The values are matched to the members by position, so their order must follow the declaration.
// Several neighbours share the type Cents, and a swap between them would compile without
// complaint.
Snapshot snapshot(const VirtualPrinter &p, const RecordingPaper &paper)
{
    return {p.state(),     p.coo(),       p.grandTotal(), p.dayGross(),
            p.subtotal(),  p.paid(),      p.dayClosed(),  paper.lines.size()};
}

struct Case {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char *name;
    Start start;
    std::function<Result(VirtualPrinter &)> command;
    Result expected;
    DocState after;  // checked when accepted
};

using D = DocState;
using R = Result;
using S = Start;

const auto open = [](VirtualPrinter &p) { return p.openCoupon({}); };
const auto sell = [](VirtualPrinter &p) { return p.sellItem(oneReal(), false); };
// The true lets the sale open a coupon when none is open. With false the same call between
// documents is OutOfSequence.
const auto sellOpening = [](VirtualPrinter &p) { return p.sellItem(oneReal(), true); };
const auto payAll = [](VirtualPrinter &p) { return p.pay(card(100)); };
const auto payPart = [](VirtualPrinter &p) { return p.pay(card(10)); };
const auto close = [](VirtualPrinter &p) { return p.closeDocument("Op", "Promo"); };
const auto linked = [](VirtualPrinter &p) { return p.openLinkedReceipt({}); };
const auto freeText = [](VirtualPrinter &p) { return p.printFreeText("linha"); };
const auto xReading = [](VirtualPrinter &p) { return p.xReading(); };
const auto zReduction = [](VirtualPrinter &p) { return p.zReduction(); };
const auto header = [](VirtualPrinter &p) { return p.printHeader(); };
const auto feed = [](VirtualPrinter &p) { return p.feedPaper(3); };
const auto cancelOpen = [](VirtualPrinter &p) { return p.cancelCurrentCoupon(); };
const auto cancelLast = [](VirtualPrinter &p) { return p.cancelLastCoupon("Op"); };
const auto discount = [](VirtualPrinter &p) { return p.discountSubtotal({false, 10}); };
const auto loadRate = [](VirtualPrinter &p) { return p.loadTaxRate(1, 1200); };

// One row is one command tried from one state. Refused rows leave the last entry as {}, which the
// test does not read. The rows also fix which refusal wins: closing a coupon without a full
// payment is NotPaid rather than OutOfSequence, and selling after the first payment is
// AlreadyTotalled. In pay_rest, 100 is offered on top of the 40 already paid, so paying more than
// is due is accepted.
const Case kCases[] = {
    {"open_from_no_document", S::NoDocument, open, R::Ok, D::CouponOpen},
    {"open_in_open_coupon", S::CouponOpen, open, R::OutOfSequence, {}},
    {"open_after_item", S::ItemSold, open, R::OutOfSequence, {}},
    {"open_when_paid", S::Paid, open, R::OutOfSequence, {}},
    {"open_in_linked", S::LinkedOpen, open, R::OutOfSequence, {}},
    {"open_day_closed", S::DayClosed, open, R::DayClosed, {}},
    {"sell_no_document", S::NoDocument, sell, R::OutOfSequence, {}},
    {"sell_opening_no_document", S::NoDocument, sellOpening, R::Ok, D::ItemSold},
    {"sell_in_open_coupon", S::CouponOpen, sell, R::Ok, D::ItemSold},
    {"sell_second_item", S::ItemSold, sell, R::Ok, D::ItemSold},
    {"sell_while_paying", S::Paying, sell, R::AlreadyTotalled, {}},
    {"sell_when_paid", S::Paid, sell, R::AlreadyTotalled, {}},
    {"sell_in_linked", S::LinkedOpen, sell, R::OutOfSequence, {}},
    {"sell_day_closed", S::DayClosed, sellOpening, R::DayClosed, {}},
    {"pay_no_document", S::NoDocument, payAll, R::NoSale, {}},
    {"pay_no_item", S::CouponOpen, payAll, R::NoSale, {}},
    {"pay_all", S::ItemSold, payAll, R::Ok, D::Paid},
    {"pay_part", S::ItemSold, payPart, R::Ok, D::Paying},
    {"pay_rest", S::Paying, payAll, R::Ok, D::Paid},
    {"pay_when_paid", S::Paid, payAll, R::OutOfSequence, {}},
    {"pay_in_linked", S::LinkedOpen, payAll, R::OutOfSequence, {}},
    {"pay_day_closed", S::DayClosed, payAll, R::DayClosed, {}},
    {"close_no_document", S::NoDocument, close, R::OutOfSequence, {}},
    {"close_no_item", S::CouponOpen, close, R::NotPaid, {}},
    {"close_unpaid", S::ItemSold, close, R::NotPaid, {}},
    {"close_part_paid", S::Paying, close, R::NotPaid, {}},
    {"close_paid", S::Paid, close, R::Ok, D::NoDocument},
    {"close_linked", S::LinkedOpen, close, R::Ok, D::NoDocument},
    {"linked_after_card_coupon", S::NoDocument, linked, R::Ok, D::LinkedReceiptOpen},
    {"linked_nothing_sold", S::FreshDay, linked, R::LinkedNotFound, {}},
    {"linked_in_coupon", S::ItemSold, linked, R::OutOfSequence, {}},
    {"linked_when_paid", S::Paid, linked, R::OutOfSequence, {}},
    {"linked_in_linked", S::LinkedOpen, linked, R::OutOfSequence, {}},
    {"linked_day_closed", S::DayClosed, linked, R::DayClosed, {}},
    {"text_in_linked", S::LinkedOpen, freeText, R::Ok, D::LinkedReceiptOpen},
    {"text_no_document", S::NoDocument, freeText, R::OutOfSequence, {}},
    {"text_in_coupon", S::ItemSold, freeText, R::OutOfSequence, {}},
    {"x_no_document", S::NoDocument, xReading, R::Ok, D::NoDocument},
    {"x_in_coupon", S::ItemSold, xReading, R::OutOfSequence, {}},
    {"x_in_linked", S::LinkedOpen, xReading, R::OutOfSequence, {}},
    {"x_day_closed", S::DayClosed, xReading, R::DayClosed, {}},
    {"z_no_document", S::NoDocument, zReduction, R::Ok, D::NoDocument},
    {"z_while_paying", S::Paying, zReduction, R::OutOfSequence, {}},
    {"z_day_closed", S::DayClosed, zReduction, R::DayClosed, {}},
    {"header_no_document", S::NoDocument, header, R::Ok, D::CouponOpen},
    {"header_in_coupon", S::CouponOpen, header, R::HeaderAlreadyPrinted, {}},
    {"header_in_linked", S::LinkedOpen, header, R::OutOfSequence, {}},
    {"header_day_closed", S::DayClosed, header, R::DayClosed, {}},
    {"feed_in_coupon", S::ItemSold, feed, R::Ok, D::ItemSold},
    {"feed_day_closed", S::DayClosed, feed, R::Ok, D::NoDocument},
    {"cancel_open_coupon", S::ItemSold, cancelOpen, R::Ok, D::NoDocument},
    {"cancel_paid_coupon", S::Paid, cancelOpen, R::Ok, D::NoDocument},
    {"cancel_open_none", S::NoDocument, cancelOpen, R::BadCouponCancel, {}},
    {"cancel_last", S::NoDocument, cancelLast, R::Ok, D::NoDocument},
    {"cancel_last_none", S::FreshDay, cancelLast, R::BadCouponCancel, {}},
    {"cancel_last_in_coupon", S::ItemSold, cancelLast, R::OutOfSequence, {}},
    {"discount_after_item", S::ItemSold, discount, R::Ok, D::ItemSold},
    {"discount_no_item", S::CouponOpen, discount, R::NoSale, {}},
    {"discount_while_paying", S::Paying, discount, R::AlreadyTotalled, {}},
    {"load_rate_no_document", S::NoDocument, loadRate, R::Ok, D::NoDocument},
    {"load_rate_in_coupon", S::ItemSold, loadRate, R::OutOfSequence, {}},
};

class StateMachine : public ::testing::TestWithParam<Case> {};

// Runs a row in three steps: reach the start state, take a snapshot, give the command. An accepted
// command is judged by the state it leads to, a refused one by the snapshot being unchanged.
TEST_P(StateMachine, AnswersAndRefusalsChangeNothing)
{
    const Case &c = GetParam();
    RecordingPaper paper;
    VirtualPrinter printer(paper);
    bringTo(printer, c.start);
    // Taken after bringTo, whose own coupons print lines and move the counters. Taken earlier, it
    // would differ from the later snapshot even when the command did nothing.
    const Snapshot before = snapshot(printer, paper);

    EXPECT_EQ(c.command(printer), c.expected);

    if (c.expected == Result::Ok) {
        EXPECT_EQ(printer.state(), c.after);
    } else {
        EXPECT_EQ(snapshot(printer, paper), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, StateMachine, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Sale values the printer refuses, each from a coupon with one item.
struct SaleCase {
    const char *name;
    // Spoils one value of a sale that would otherwise be accepted, so the expected answer can only
    // come from that value.
    std::function<void(Sale &)> change;
    Result expected;
};

// Index 3 lies in the range but has no rate, while 17 is outside it, and the two get different
// answers. In rounds_to_nothing, 1 x 1000 / 10 000 is 0.1 cent, which rounds to zero and is
// refused although price and quantity are both above zero.
const SaleCase kSaleCases[] = {
    {"exempt_sells", [](Sale &) {}, R::Ok},
    {"rate_not_loaded", [](Sale &s) { s.taxIndex = 3; }, R::TaxRateNotLoaded},
    {"rate_index_too_big", [](Sale &s) { s.taxIndex = 17; }, R::BadTaxIndex},
    {"no_code", [](Sale &s) { s.code.clear(); }, R::BadProductCode},
    {"zero_price", [](Sale &s) { s.unitPrice = 0; }, R::BadUnitPrice},
    {"zero_quantity", [](Sale &s) { s.quantity = 0; }, R::BadQuantity},
    {"rounds_to_nothing", [](Sale &s) { s.unitPrice = 1; s.quantity = 1000; }, R::ZeroAmount},
    {"over_the_limit", [](Sale &s) { s.unitPrice = 999'999'999'999; s.quantity = 1'000'000; },
     R::ItemLimitExceeded},
};

class SaleValues : public ::testing::TestWithParam<SaleCase> {};

// Starts with an item already sold, so the snapshot holds a subtotal that is not zero and a
// refused second item would show if it were added to it.
TEST_P(SaleValues, CheckedBeforeAnythingChanges)
{
    RecordingPaper paper;
    VirtualPrinter printer(paper);
    bringTo(printer, Start::ItemSold);
    const Snapshot before = snapshot(printer, paper);
    Sale sale = oneReal();
    GetParam().change(sale);

    EXPECT_EQ(printer.sellItem(sale, false), GetParam().expected);
    if (GetParam().expected != Result::Ok) {
        EXPECT_EQ(snapshot(printer, paper), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, SaleValues, ::testing::ValuesIn(kSaleCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Engine, LoadedRateLetsTheItemSell)
{
    RecordingPaper paper;
    VirtualPrinter printer(paper);
    Sale sale = oneReal();
    sale.taxIndex = 2;
    // The rate goes in before the coupon is opened, because loading one inside a coupon is
    // OutOfSequence.
    ASSERT_EQ(printer.loadTaxRate(2, 1700), Result::Ok);
    ASSERT_EQ(printer.openCoupon({}), Result::Ok);
    EXPECT_EQ(printer.sellItem(sale, false), Result::Ok);
    // The item's second line shows the quantity with three decimals and the price with two, and
    // T02 carries the tax index used for the sale.
    EXPECT_EQ(paper.lines.back(), spread("    1,000 UN x 1,00 T02", "1,00"));
}

TEST(Engine, ItemTotalIsPriceTimesQuantityRoundedToTheCent)
{
    struct Row {
        Milli price, quantity;
        Cents total;
    };
    // The rows sit around the rounding point. 333 x 3000 / 10 000 is 99.9 and gives 100; 1250 x
    // 500 gives 62.5 and goes up to 63; 1990 x 2500 gives 497.5 and goes up to 498. Cutting off
    // the fraction would fail all three.
    for (const Row &row : {Row{50, 1000, 5}, Row{333, 3000, 100}, Row{1250, 500, 63},
                           Row{1990, 2500, 498}}) {
        // A new printer for each row keeps the subtotal to that one item.
        RecordingPaper paper;
        VirtualPrinter printer(paper);
        Sale sale = oneReal();
        sale.unitPrice = row.price;
        sale.quantity = row.quantity;
        ASSERT_EQ(printer.sellItem(sale, true), Result::Ok);
        EXPECT_EQ(printer.subtotal(), row.total) << row.price << " x " << row.quantity;
    }
}

// Tells apart the counters that move when a coupon opens from those that move when it closes.
// Three coupons are opened, two closed and one cancelled, so the COO reaches 3 while the totals
// hold 100 + 50 = 150.
TEST(Engine, CooCountsCouponsAndGrandTotalAddsClosedOnes)
{
    RecordingPaper paper;
    VirtualPrinter printer(paper);
    EXPECT_EQ(printer.coo(), 0);

    bringTo(printer, Start::NoDocument);  // coupon 1: 1,00
    Sale half = oneReal();
    half.unitPrice = 500;
    ASSERT_EQ(printer.sellItem(half, true), Result::Ok);  // coupon 2: 0,50
    ASSERT_EQ(printer.pay(card(50)), Result::Ok);
    ASSERT_EQ(printer.closeDocument("", ""), Result::Ok);
    ASSERT_EQ(printer.sellItem(oneReal(), true), Result::Ok);  // coupon 3, cancelled
    // Cancelling gives back neither the number nor the count: the coupon keeps COO 3 and adds one
    // to the day's cancelled coupons, but its 100 cents stay out of both totals.
    ASSERT_EQ(printer.cancelCurrentCoupon(), Result::Ok);

    EXPECT_EQ(printer.coo(), 3);
    EXPECT_EQ(printer.grandTotal(), 150);
    EXPECT_EQ(printer.dayGross(), 150);
    EXPECT_EQ(printer.couponsToday(), 2);
    EXPECT_EQ(printer.cancelledToday(), 1);
    std::string value;
    ASSERT_EQ(printer.readRegister(kCooRegister, value), Result::Ok);
    // The register gives the counter as text, filled with zeros to six digits.
    EXPECT_EQ(value, "000003");
    EXPECT_EQ(printer.readRegister(19, value), Result::UnknownRegister);

    ASSERT_EQ(printer.xReading(), Result::Ok);
    EXPECT_NE(std::find(paper.lines.begin(), paper.lines.end(), spread("GRANDE TOTAL R$", "1,50")),
              paper.lines.end());
}

// After the Z, commands that succeed between documents answer DayClosed instead. The refused sale
// takes no COO, and the grand total keeps its 100, since closing the day does not reset it.
TEST(Engine, ZReductionClosesTheDay)
{
    RecordingPaper paper;
    VirtualPrinter printer(paper);
    bringTo(printer, Start::NoDocument);
    ASSERT_EQ(printer.zReduction(), Result::Ok);
    EXPECT_TRUE(printer.dayClosed());
    EXPECT_NE(std::find(paper.lines.begin(), paper.lines.end(), centred("REDUCAO Z")),
              paper.lines.end());

    EXPECT_EQ(printer.sellItem(oneReal(), true), Result::DayClosed);
    EXPECT_EQ(printer.printHeader(), Result::DayClosed);
    // The day's coupon would qualify for cancelling, so this answer shows that the closed day is
    // checked ahead of the coupon.
    EXPECT_EQ(printer.cancelLastCoupon(""), Result::DayClosed);
    EXPECT_EQ(printer.xReading(), Result::DayClosed);
    EXPECT_EQ(printer.coo(), 1);
    EXPECT_EQ(printer.grandTotal(), 100);
}

// What the linked receipt may be issued for: the last coupon's card payments.
struct LinkedCase {
    const char *name;
    // The entries are, in order, the coupon, the payment form, the value and the number of
    // instalments. The first three may be left empty, and an empty value is not the same as 0: the
    // first is accepted, the second is ZeroAmount.
    LinkedRequest request;
    bool cancelFirst;
    Result expected;
};

// The coupon behind these rows is number 1, with 100 paid by card under form 1. A request for 100
// therefore passes and one for 101 does not, which tests the limit on both sides.
const LinkedCase kLinkedCases[] = {
    {"defaults", {}, false, R::Ok},
    {"named_coupon_and_form", {1, 1, 100, 3}, false, R::Ok},
    {"other_coupon", {7, {}, {}, 1}, false, R::LinkedNotFound},
    {"other_form", {{}, 2, {}, 1}, false, R::LinkedNotFound},
    {"more_than_card_paid", {{}, {}, 101, 1}, false, R::LinkedNotFound},
    {"zero_value", {{}, {}, 0, 1}, false, R::ZeroAmount},
    {"no_installments", {{}, {}, {}, 0}, false, R::BadInstallments},
    {"cancelled_coupon", {}, true, R::LinkedNotFound},
};

class LinkedReceipt : public ::testing::TestWithParam<LinkedCase> {};

TEST_P(LinkedReceipt, NeedsASuitableCardPaidCoupon)
{
    RecordingPaper paper;
    VirtualPrinter printer(paper);
    bringTo(printer, Start::NoDocument);
    // The cancelling comes before the snapshot because it is part of the preparation. It changes
    // the printer, and only the refused receipt is meant to leave everything alone.
    if (GetParam().cancelFirst) {
        ASSERT_EQ(printer.cancelLastCoupon(""), Result::Ok);
    }
    const Snapshot before = snapshot(printer, paper);
    EXPECT_EQ(printer.openLinkedReceipt(GetParam().request), GetParam().expected);
    if (GetParam().expected != Result::Ok) {
        EXPECT_EQ(snapshot(printer, paper), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, LinkedReceipt, ::testing::ValuesIn(kLinkedCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Engine, CashPaymentGivesNoLinkedReceipt)
{
    RecordingPaper paper;
    VirtualPrinter printer(paper);
    ASSERT_EQ(printer.loadPaymentForm(1, "Dinheiro"), Result::Ok);
    ASSERT_EQ(printer.sellItem(oneReal(), true), Result::Ok);
    // The empty name relies on form 1 having been loaded above. The false marks the payment as not
    // made by card, which is the reason for the refusal at the end.
    ASSERT_EQ(printer.pay({1, "", "", 500, false}), Result::Ok);
    // 500 offered for 100 due leaves 400 in change, printed as the last line of the payment.
    EXPECT_EQ(paper.lines.back(), spread("TROCO R$", "4,00"));
    ASSERT_EQ(printer.closeDocument("", ""), Result::Ok);
    EXPECT_EQ(printer.openLinkedReceipt({}), Result::LinkedNotFound);
}

// The calls run from refused to accepted on one coupon. The accepted payment has to come last,
// since it pays the coupon in full and would turn the earlier refusals into OutOfSequence.
TEST(Engine, PaymentFormMustBeLoadedUnlessNamed)
{
    RecordingPaper paper;
    VirtualPrinter printer(paper);
    bringTo(printer, Start::ItemSold);
    EXPECT_EQ(printer.pay({4, "", "", 100, false}), Result::PaymentFormNotLoaded);
    // The index is checked even when a name is given, so naming the form does not help an index
    // outside the range.
    EXPECT_EQ(printer.pay({21, "CARTAO", "", 100, false}), Result::BadPaymentIndex);
    EXPECT_EQ(printer.state(), DocState::ItemSold);
    EXPECT_EQ(printer.loadPaymentForm(4, "CREDIARIO"), Result::OutOfSequence)
        << "forms load only between documents";
    EXPECT_EQ(printer.pay({4, "CREDIARIO", "", 100, false}), Result::Ok);
}

TEST(Engine, EveryPrintedLineFitsTheTape)
{
    RecordingPaper paper;
    VirtualPrinter printer(paper);
    Sale sale = oneReal();
    // 25 characters of name and 37 dots make 62, more than the item line has room for.
    sale.description = "ACCELERATOR/AMAR/8,5/UNIS" + std::string(37, '.');
    ASSERT_EQ(printer.sellItem(sale, true), Result::Ok);
    ASSERT_EQ(printer.pay(card(100)), Result::Ok);
    ASSERT_EQ(printer.closeDocument(std::string(60, 'O'), std::string(100, 'P')), Result::Ok);
    ASSERT_EQ(printer.xReading(), Result::Ok);
    // Goes over the whole tape, so the long operator name, the long promotional text and the X
    // reading are held to the same width as the item.
    for (const std::string &line : paper.lines)
        EXPECT_LE(line.size(), kColumns) << line;
    // The item number and the code take 8 characters and the name 25, which leaves room for 15 of
    // the 37 dots on a line of 48. The name is cut at the end, not dropped or moved to another
    // line.
    EXPECT_NE(std::find(paper.lines.begin(), paper.lines.end(),
                        "001 001 ACCELERATOR/AMAR/8,5/UNIS" + std::string(15, '.')),
              paper.lines.end());
}

// With no paper, both the sale and the feed are refused and nothing reaches the tape. The sensor
// can still be read, and it answers Ok again once paper is back, with no other command needed.
TEST(Engine, PaperOutRefusesPrintingButNotTheSensorRead)
{
    RecordingPaper paper;
    VirtualPrinter printer(paper);
    printer.setPaperPresent(false);
    EXPECT_EQ(printer.paperSensor(), Result::PaperOut);
    EXPECT_EQ(printer.sellItem(oneReal(), true), Result::PaperOut);
    EXPECT_EQ(printer.feedPaper(1), Result::PaperOut);
    EXPECT_TRUE(paper.lines.empty());
    printer.setPaperPresent(true);
    EXPECT_EQ(printer.paperSensor(), Result::Ok);
}

}  // namespace
}  // namespace vprinter
