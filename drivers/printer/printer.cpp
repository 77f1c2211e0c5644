#include "printer.h"

#include <cstdio>
#include <utility>

namespace vprinter {
namespace {

std::string cooText(int coo)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06d", coo);
    return text;
}

std::string money(Cents value) { return formatDecimal(value, 2); }

// Prices and quantities show three places only when the third is used.
std::string milli(Milli value)
{
    return value % 10 == 0 ? formatDecimal(value / 10, 2) : formatDecimal(value, 3);
}

std::string itemNumber(std::size_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03zu", number);
    return text;
}

std::string indexText(int index)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", index);
    return text;
}

// Amount of an adjustment on `base`: cents as given, or a rate rounded to
// the nearest cent.
Cents adjustmentAmount(const Adjustment &adjustment, Cents base)
{
    if (!adjustment.percent)
        return adjustment.value;
    if (adjustment.value > 1'000'000)
        return -1;
    return (base * adjustment.value + 5000) / 10000;
}

}  // namespace

FiscalMemory freshMemory(LocalTime now)
{
    FiscalMemory memory;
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
    return !m_mem.dayOpen && m_mem.lastReductionDay == m_clock.today();
}

bool VirtualPrinter::dayPending() const
{
    return m_mem.dayOpen && m_clock.today() > *m_mem.dayOpen;
}

Result VirtualPrinter::checkDay(bool pendingDayAllowed) const
{
    const Date today = m_clock.today();
    if (m_mem.lastDocument && today < std::chrono::floor<std::chrono::days>(*m_mem.lastDocument))
        return Result::ClockBehind;
    if (m_mem.dayOpen && today > *m_mem.dayOpen)
        return pendingDayAllowed ? Result::Ok : Result::DayNotClosed;
    if (dayClosed())
        return Result::DayClosed;
    return Result::Ok;
}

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

Result VirtualPrinter::checkPrinting(bool pendingDayAllowed) const
{
    if (Result r = checkDay(pendingDayAllowed); r != Result::Ok)
        return r;
    return checkMechanism();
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

void VirtualPrinter::stamp()
{
    const LocalTime now = m_clock.now();
    if (!m_mem.dayOpen)
        m_mem.dayOpen = std::chrono::floor<std::chrono::days>(now);
    m_mem.lastDocument = now;
    print(spread(printedDate(now), printedTime(now)));
}

Cents VirtualPrinter::subtotal() const
{
    Cents sum = m_mem.subtotalAdjust;
    for (const ItemLine &item : m_mem.items)
        if (!item.cancelled)
            sum += item.total - item.discount;
    return sum;
}

void VirtualPrinter::rule(char c) { print(std::string(kColumns, c)); }

void VirtualPrinter::printWrapped(const std::string &text)
{
    for (const std::string &line : wrap(text))
        print(line);
}

void VirtualPrinter::startCoupon()
{
    ++m_mem.coo;
    m_mem.document = DocState::CouponOpen;
    m_mem.items.clear();
    m_mem.payments.clear();
    m_mem.subtotalAdjust = 0;
    m_mem.paid = 0;
    rule('=');
    print(centred("IMPRESSORA FISCAL VIRTUAL"));
    print(centred("LOJA DE TESTE LTDA"));
    print(centred("CNPJ 00.000.000/0001-91"));
    rule();
    print("COO: " + cooText(m_mem.coo));
    stamp();
}

void VirtualPrinter::printConsumer(const Consumer &consumer)
{
    if (!consumer.id.empty())
        printWrapped("CPF/CNPJ CONSUMIDOR: " + consumer.id);
    if (!consumer.name.empty())
        printWrapped("NOME: " + consumer.name);
    if (!consumer.address.empty())
        printWrapped("END: " + consumer.address);
}

Result VirtualPrinter::printHeader()
{
    if (Result r = checkPrinting(); r != Result::Ok)
        return r;
    if (m_mem.document == DocState::LinkedReceiptOpen)
        return Result::OutOfSequence;
    if (m_mem.document != DocState::NoDocument)
        return Result::HeaderAlreadyPrinted;
    startCoupon();
    print(centred("CUPOM FISCAL"));
    return Result::Ok;
}

Result VirtualPrinter::openCoupon(const Consumer &consumer)
{
    if (Result r = checkPrinting(); r != Result::Ok)
        return r;
    if (m_mem.document != DocState::NoDocument)
        return Result::OutOfSequence;
    startCoupon();
    printConsumer(consumer);
    print(centred("CUPOM FISCAL"));
    return Result::Ok;
}

Result VirtualPrinter::sellItem(const Sale &sale, bool openIfNeeded)
{
    if (Result r = checkPrinting(); r != Result::Ok)
        return r;
    switch (m_mem.document) {
    case DocState::NoDocument:
        if (!openIfNeeded)
            return Result::OutOfSequence;
        break;
    case DocState::CouponOpen:
    case DocState::ItemSold:
        break;
    case DocState::Paying:
    case DocState::Paid:
        return Result::AlreadyTotalled;
    case DocState::LinkedReceiptOpen:
        return Result::OutOfSequence;
    }
    if (sale.code.empty() || sale.code.size() > 14)
        return Result::BadProductCode;
    if (sale.taxIndex < 0 || sale.taxIndex > kMaxTaxIndex)
        return Result::BadTaxIndex;
    if (sale.taxIndex > 0 && m_mem.taxRates[static_cast<std::size_t>(sale.taxIndex)] == 0)
        return Result::TaxRateNotLoaded;
    if (sale.unitPrice <= 0)
        return Result::BadUnitPrice;
    if (sale.quantity <= 0)
        return Result::BadQuantity;
    if (sale.quantity > kItemLimit * 10000 / sale.unitPrice)
        return Result::ItemLimitExceeded;
    const Cents total = (sale.unitPrice * sale.quantity + 5000) / 10000;
    if (total == 0)
        return Result::ZeroAmount;

    if (m_mem.document == DocState::NoDocument) {
        startCoupon();
        print(centred("CUPOM FISCAL"));
    }
    m_mem.items.push_back({sale.code, total, 0, false});
    m_mem.document = DocState::ItemSold;
    const std::string tax = sale.taxIndex == 0 ? "I" : "T" + indexText(sale.taxIndex);
    printWrapped(itemNumber(m_mem.items.size()) + " " + sale.code + " " + sale.description);
    print(spread("    " + formatDecimal(sale.quantity, 3) + " " + sale.unit + " x " +
                     milli(sale.unitPrice) + " " + tax,
                 money(total)));
    return Result::Ok;
}

Result VirtualPrinter::checkAdjustable() const
{
    if (Result r = checkPrinting(); r != Result::Ok)
        return r;
    switch (m_mem.document) {
    case DocState::NoDocument:
    case DocState::CouponOpen:
        return Result::NoSale;
    case DocState::ItemSold:
        return Result::Ok;
    case DocState::Paying:
    case DocState::Paid:
        return Result::AlreadyTotalled;
    case DocState::LinkedReceiptOpen:
        break;
    }
    return Result::OutOfSequence;
}

Result VirtualPrinter::cancelItem(int number)
{
    Result r = checkAdjustable();
    if (r == Result::NoSale && m_mem.document == DocState::CouponOpen)
        r = Result::BadItemCancel;
    if (r != Result::Ok)
        return r;
    if (number < 1 || static_cast<std::size_t>(number) > m_mem.items.size())
        return Result::BadItemCancel;
    ItemLine &item = m_mem.items[static_cast<std::size_t>(number) - 1];
    if (item.cancelled)
        return Result::BadItemCancel;
    item.cancelled = true;
    print(spread("CANCELAMENTO ITEM " + itemNumber(static_cast<std::size_t>(number)),
                 "-" + money(item.total - item.discount)));
    return Result::Ok;
}

Result VirtualPrinter::discountItem(const Adjustment &adjustment)
{
    Result r = checkAdjustable();
    if (r == Result::NoSale)
        r = Result::NoItemToDiscount;
    if (r != Result::Ok)
        return r;
    ItemLine *last = nullptr;
    for (ItemLine &item : m_mem.items)
        if (!item.cancelled)
            last = &item;
    if (last == nullptr)
        return Result::NoItemToDiscount;
    const Cents net = last->total - last->discount;
    const Cents amount = adjustmentAmount(adjustment, net);
    if (amount <= 0 || amount >= net)
        return Result::BadItemDiscount;
    last->discount += amount;
    print(spread("DESCONTO ITEM", "-" + money(amount)));
    return Result::Ok;
}

Result VirtualPrinter::discountSubtotal(const Adjustment &adjustment)
{
    if (Result r = checkAdjustable(); r != Result::Ok)
        return r;
    const Cents base = subtotal();
    const Cents amount = adjustmentAmount(adjustment, base);
    if (amount <= 0 || amount >= base)
        return Result::BadSubtotalDiscount;
    m_mem.subtotalAdjust -= amount;
    print(spread("DESCONTO SUBTOTAL", "-" + money(amount)));
    return Result::Ok;
}

Result VirtualPrinter::surchargeSubtotal(const Adjustment &adjustment)
{
    if (Result r = checkAdjustable(); r != Result::Ok)
        return r;
    const Cents base = subtotal();
    const Cents amount = adjustmentAmount(adjustment, base);
    if (amount <= 0 || amount > kItemLimit - base)
        return Result::BadSurcharge;
    m_mem.subtotalAdjust += amount;
    print(spread("ACRESCIMO SUBTOTAL", "+" + money(amount)));
    return Result::Ok;
}

Result VirtualPrinter::pay(const Payment &payment)
{
    if (Result r = checkPrinting(); r != Result::Ok)
        return r;
    switch (m_mem.document) {
    case DocState::NoDocument:
    case DocState::CouponOpen:
        return Result::NoSale;
    case DocState::ItemSold:
    case DocState::Paying:
        break;
    case DocState::Paid:
    case DocState::LinkedReceiptOpen:
        return Result::OutOfSequence;
    }
    const Cents total = subtotal();
    if (total <= 0)
        return Result::NoSale;
    if (payment.formIndex < 1 || payment.formIndex > kMaxFormIndex)
        return Result::BadPaymentIndex;
    const std::string name = payment.formName.empty()
                                 ? m_mem.forms[static_cast<std::size_t>(payment.formIndex)]
                                 : payment.formName;
    if (name.empty())
        return Result::PaymentFormNotLoaded;
    if (payment.amount <= 0)
        return Result::ZeroAmount;
    if (payment.amount > kItemLimit)
        return Result::ItemLimitExceeded;

    if (m_mem.document == DocState::ItemSold) {
        rule();
        print(spread("TOTAL R$", money(total)));
    }
    m_mem.payments.push_back({payment.formIndex, payment.amount, payment.linkable});
    m_mem.paid += payment.amount;
    print(spread(name, money(payment.amount)));
    if (!payment.description.empty() && payment.description != name)
        printWrapped("  " + payment.description);
    if (m_mem.paid >= total) {
        m_mem.document = DocState::Paid;
        print(spread("TROCO R$", money(m_mem.paid - total)));
    } else {
        m_mem.document = DocState::Paying;
    }
    return Result::Ok;
}

void VirtualPrinter::closeCoupon(const std::string &operatorName, const std::string &promoText)
{
    const Cents total = subtotal();
    rule();
    if (!operatorName.empty())
        printWrapped("OPERADOR: " + operatorName);
    if (!promoText.empty())
        printWrapped(promoText);
    rule('=');
    m_mem.dayGross += total;
    m_mem.grandTotal += total;
    ++m_mem.couponsToday;
    ++m_mem.coupons;
    m_mem.last = LastCoupon{m_mem.coo, total, m_mem.payments, false};
    m_mem.items.clear();
    m_mem.payments.clear();
    m_mem.subtotalAdjust = 0;
    m_mem.paid = 0;
    m_mem.document = DocState::NoDocument;
}

Result VirtualPrinter::closeDocument(const std::string &operatorName, const std::string &promoText)
{
    if (Result r = checkPrinting(); r != Result::Ok)
        return r;
    switch (m_mem.document) {
    case DocState::NoDocument:
        return Result::OutOfSequence;
    case DocState::CouponOpen:
    case DocState::ItemSold:
    case DocState::Paying:
        return Result::NotPaid;
    case DocState::Paid:
        closeCoupon(operatorName, promoText);
        return Result::Ok;
    case DocState::LinkedReceiptOpen:
        break;
    }
    rule();
    if (!operatorName.empty())
        printWrapped("OPERADOR: " + operatorName);
    if (!promoText.empty())
        printWrapped(promoText);
    rule('=');
    m_mem.document = DocState::NoDocument;
    return Result::Ok;
}

Result VirtualPrinter::cancelCurrentCoupon()
{
    // Allowed on a day left open, so that its Z can follow.
    if (Result r = checkPrinting(true); r != Result::Ok)
        return r;
    if (m_mem.document == DocState::NoDocument || m_mem.document == DocState::LinkedReceiptOpen)
        return Result::BadCouponCancel;
    rule();
    print(centred("CUPOM FISCAL CANCELADO"));
    print("COO: " + cooText(m_mem.coo));
    rule('=');
    ++m_mem.cancelledToday;
    m_mem.items.clear();
    m_mem.payments.clear();
    m_mem.subtotalAdjust = 0;
    m_mem.paid = 0;
    m_mem.document = DocState::NoDocument;
    return Result::Ok;
}

Result VirtualPrinter::cancelLastCoupon(const std::string &operatorName)
{
    if (Result r = checkPrinting(); r != Result::Ok)
        return r;
    if (m_mem.document != DocState::NoDocument)
        return Result::OutOfSequence;
    if (!m_mem.last || m_mem.last->cancelled)
        return Result::BadCouponCancel;
    m_mem.last->cancelled = true;
    ++m_mem.cancelledToday;
    rule('=');
    print(centred("CANCELAMENTO DE CUPOM FISCAL"));
    stamp();
    print("COO DO CUPOM: " + cooText(m_mem.last->coo));
    print(spread("VALOR CANCELADO R$", money(m_mem.last->total)));
    if (!operatorName.empty())
        printWrapped("OPERADOR: " + operatorName);
    rule('=');
    return Result::Ok;
}

Result VirtualPrinter::validateLinked(const LinkedRequest &request, Cents &amount) const
{
    if (Result r = checkPrinting(); r != Result::Ok)
        return r;
    if (m_mem.document != DocState::NoDocument)
        return Result::OutOfSequence;
    if (!m_mem.last || m_mem.last->cancelled || request.coo.value_or(m_mem.last->coo) != m_mem.last->coo)
        return Result::LinkedNotFound;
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
    rule('=');
    print(centred("COMPROVANTE DE CREDITO OU DEBITO"));
    print(centred("NAO E DOCUMENTO FISCAL"));
    rule();
    stamp();
    print("COO DO CUPOM: " + cooText(m_mem.last->coo));
    if (request.formIndex) {
        const std::string &form = m_mem.forms[static_cast<std::size_t>(*request.formIndex)];
        print("FORMA DE PAGAMENTO: " + (form.empty() ? indexText(*request.formIndex) : form));
    }
    print(spread("VALOR R$", money(amount)));
    print("PARCELAS: " + std::to_string(request.installments));
    rule();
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
    if (request.formIndex && (*request.formIndex < 1 || *request.formIndex > kMaxFormIndex))
        return Result::BadPaymentIndex;
    Cents amount = 0;
    if (Result r = validateLinked(request, amount); r != Result::Ok)
        return r;
    startLinkedReceipt(request, amount);
    rule('=');
    m_mem.document = DocState::NoDocument;
    return Result::Ok;
}

Result VirtualPrinter::printFreeText(const std::string &text)
{
    if (Result r = checkPrinting(); r != Result::Ok)
        return r;
    if (m_mem.document != DocState::LinkedReceiptOpen)
        return Result::OutOfSequence;
    printWrapped(text);
    return Result::Ok;
}

Result VirtualPrinter::feedPaper(int lines)
{
    if (Result r = checkMechanism(); r != Result::Ok)
        return r;
    if (lines < 0 || lines > kMaxFeedLines)
        return Result::BadFeed;
    for (int i = 0; i < lines; ++i)
        print({});
    return Result::Ok;
}

void VirtualPrinter::printReport(const char *title)
{
    rule('=');
    print(centred(title));
    rule();
    print("COO: " + cooText(m_mem.coo));
    stamp();
    print(spread("CUPONS FISCAIS", std::to_string(m_mem.couponsToday)));
    print(spread("CUPONS CANCELADOS", std::to_string(m_mem.cancelledToday)));
    print(spread("VENDA BRUTA DIARIA R$", money(m_mem.dayGross)));
    print(spread("GRANDE TOTAL R$", money(m_mem.grandTotal)));
    print(spread("CONTADOR DE REDUCOES Z", std::to_string(m_mem.reductions)));
    for (int i = 1; i <= kMaxTaxIndex; ++i)
        if (auto rate = m_mem.taxRates[static_cast<std::size_t>(i)]; rate != 0)
            print(spread("ALIQUOTA T" + indexText(i), formatDecimal(rate, 2) + "%"));
    for (int i = 1; i <= kMaxFormIndex; ++i)
        if (const auto &form = m_mem.forms[static_cast<std::size_t>(i)]; !form.empty())
            print(spread("FORMA " + indexText(i), form));
    rule('=');
}

Result VirtualPrinter::xReading()
{
    // Allowed on a day left open: it reads that day.
    if (Result r = checkPrinting(true); r != Result::Ok)
        return r;
    if (m_mem.document != DocState::NoDocument)
        return Result::OutOfSequence;
    printReport("LEITURA X");
    return Result::Ok;
}

Result VirtualPrinter::zReduction()
{
    // Closes the open day, an earlier one too; with nothing sold it closes today.
    if (Result r = checkPrinting(true); r != Result::Ok)
        return r;
    if (m_mem.document != DocState::NoDocument)
        return Result::OutOfSequence;
    ++m_mem.reductions;
    printReport("REDUCAO Z");
    print(centred("DIA FECHADO"));
    m_mem.lastReductionDay = m_mem.dayOpen;
    m_mem.dayOpen.reset();
    m_mem.dayGross = 0;
    m_mem.couponsToday = 0;
    m_mem.cancelledToday = 0;
    m_mem.last.reset();
    return Result::Ok;
}

Result VirtualPrinter::loadTaxRate(int index, std::int64_t hundredths)
{
    if (m_mem.document != DocState::NoDocument)
        return Result::OutOfSequence;
    if (index < 1 || index > kMaxTaxIndex)
        return Result::BadTaxIndex;
    if (hundredths <= 0 || hundredths > 9999)
        return Result::BadTaxRate;
    m_mem.taxRates[static_cast<std::size_t>(index)] = hundredths;
    return Result::Ok;
}

Result VirtualPrinter::loadPaymentForm(int index, const std::string &name)
{
    if (m_mem.document != DocState::NoDocument)
        return Result::OutOfSequence;
    if (index < 1 || index > kMaxFormIndex)
        return Result::BadPaymentIndex;
    if (name.empty() || name.size() > 16)
        return Result::BadPaymentName;
    m_mem.forms[static_cast<std::size_t>(index)] = name;
    return Result::Ok;
}

Result VirtualPrinter::openDrawer()
{
    m_drawerOpen = true;
    return Result::Ok;
}

Result VirtualPrinter::readRegister(int number, std::string &value) const
{
    if (number != kCooRegister)
        return Result::UnknownRegister;
    value = cooText(m_mem.coo);
    return Result::Ok;
}

}  // namespace vprinter
