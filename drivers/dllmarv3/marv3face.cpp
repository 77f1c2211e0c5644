#include "marv3face.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "dllmarv3.h"

namespace marv3 {
namespace {

using vprinter::Result;

std::string_view view(const char *text) { return text ? std::string_view(text) : std::string_view(); }
std::string str(const char *text) { return text ? std::string(text) : std::string(); }

std::optional<std::int64_t> digits(const char *text, std::size_t max)
{
    return vprinter::parseDigits(view(text), max);
}

bool isPort(const char *port)
{
    const std::string_view name = view(port);
    return name.size() == 4 && (name.substr(0, 3) == "COM" || name.substr(0, 3) == "com") &&
           name[3] >= '1' && name[3] <= '9';
}

// "0": an amount in cents; "1": a rate in hundredths of a percent.
std::optional<vprinter::Adjustment> adjustment(const char *kind, const char *amount)
{
    const std::string_view k = view(kind);
    const auto value = digits(amount, 12);
    if ((k != "0" && k != "1") || !value)
        return std::nullopt;
    return vprinter::Adjustment{k == "1", *value};
}

}  // namespace

std::int32_t toMarv3Code(Result result)
{
    switch (result) {
    case Result::Ok: return kAccepted;
    case Result::OutOfSequence: return kOutOfSequence;
    case Result::NoSale: return 53;
    case Result::NotPaid: return 54;
    case Result::AlreadyTotalled: return 55;
    case Result::DayClosed: return 124;
    case Result::DayNotClosed: return 50;
    case Result::ClockBehind: return 77;
    case Result::CoverOpen: return kOffline;
    case Result::HeaderAlreadyPrinted: return 73;
    case Result::TaxRateNotLoaded: return 36;
    case Result::BadTaxIndex: return 42;
    case Result::BadTaxRate: return 106;
    case Result::BadPaymentIndex: return 93;
    case Result::PaymentFormNotLoaded: return 94;
    case Result::BadProductCode: return 71;
    case Result::BadUnitPrice: return 98;
    case Result::BadQuantity: return 99;
    case Result::ItemLimitExceeded: return 72;
    case Result::ZeroAmount: return 91;
    case Result::NoItemToDiscount: return 83;
    case Result::BadItemDiscount: return 61;
    case Result::BadSubtotalDiscount: return 89;
    case Result::BadSurcharge: return 88;
    case Result::BadItemCancel: return 34;
    case Result::BadCouponCancel: return 63;
    case Result::LinkedNotFound: return 105;
    case Result::UnknownRegister: return 80;
    case Result::PaperOut:
    case Result::PaperLow: return 87;
    case Result::BadPaymentName:
    case Result::BadInstallments:
    case Result::BadFeed:
        break;
    }
    return kInvalidOperation;
}

Marv3Face::Marv3Face(vprinter::Runtime &runtime)
    : m_runtime(runtime), m_printer(runtime.paper(), runtime.clock())
{
}

template <class Body>
std::int32_t Marv3Face::command(Body &&body)
{
    if (!m_initialised)
        return kNotInitialised;
    if (m_runtime.conditions().offline) {
        m_runtime.note("offline");
        return kOffline;
    }
    return m_runtime.command(m_printer, {kFiscalMemoryDisconnected, kFiscalMemoryWriteError},
                             body);
}

std::int32_t Marv3Face::inicializaDLL(const char *port)
{
    if (m_initialised)
        return kAlreadyInitialised;
    if (!isPort(port))
        return kPortFailure;
    if (m_runtime.offline()) {
        if (m_runtime.conditions().offline)
            m_runtime.note("offline");
        return kOffline;
    }
    // The printer answers only with a fiscal memory it can read.
    const std::int32_t code =
        m_runtime.command(m_printer, {kOffline, kFiscalMemoryWriteError}, [] { return kDone; });
    if (code == kDone)
        m_initialised = true;
    return code;
}

std::int32_t Marv3Face::finalizaDLL()
{
    if (!m_initialised)
        return kNotInitialised;
    m_initialised = false;
    return kDone;
}

std::int32_t Marv3Face::relatorioXZ(const char *kind)
{
    return command([&]() -> std::int32_t {
        const std::string_view k = view(kind);
        if (k == "0")
            return toMarv3Code(m_printer.xReading());
        if (k == "1")
            return toMarv3Code(m_printer.zReduction());
        return kInvalidOperation;
    });
}

std::int32_t Marv3Face::finalizaRelatorio(std::int32_t)
{
    return command([&]() -> std::int32_t {
        // Reports print whole; the only document left open to end is a linked receipt.
        if (m_printer.state() != vprinter::DocState::LinkedReceiptOpen)
            return kOutOfSequence;
        return toMarv3Code(m_printer.closeDocument({}, {}));
    });
}

std::int32_t Marv3Face::imprimeCabecalho()
{
    return command([&]() -> std::int32_t {
        return toMarv3Code(m_printer.printHeader());
    });
}

std::int32_t Marv3Face::vendaItem(const char *code, const char *description,
                                  const char *quantity, const char *unitPrice,
                                  const char *taxRate, const char *unit, const char *decimals)
{
    return command([&]() -> std::int32_t {
        const auto places = digits(decimals, 1);
        const auto price = digits(unitPrice, 9);
        if (!places || *places > 3 || !price)
            return 98;
        const auto qty = digits(quantity, 7);
        if (!qty)
            return 99;
        const auto tax = digits(taxRate, 2);
        if (!tax)
            return 42;
        vprinter::Sale sale;
        sale.code = str(code);
        sale.description = str(description);
        sale.unit = str(unit);
        sale.taxIndex = static_cast<int>(*tax);
        sale.quantity = *qty;
        sale.unitPrice = *price;
        for (auto i = *places; i < 3; ++i)
            sale.unitPrice *= 10;
        return toMarv3Code(m_printer.sellItem(sale, true));
    });
}

std::int32_t Marv3Face::pagamento(const char *form, const char *description, const char *amount,
                                  const char *linked)
{
    return command([&]() -> std::int32_t {
        const auto index = digits(form, 2);
        if (!index)
            return 93;
        const auto cents = digits(amount, 12);
        const std::string_view link = view(linked);
        if (!cents || (link != "0" && link != "1"))
            return kInvalidOperation;
        vprinter::Payment payment;
        payment.formIndex = static_cast<int>(*index);
        payment.description = str(description);
        payment.amount = *cents;
        payment.linkable = link == "1";
        return toMarv3Code(m_printer.pay(payment));
    });
}

std::int32_t Marv3Face::fechaCupom(const char *operatorName)
{
    return command([&]() -> std::int32_t {
        if (m_printer.state() == vprinter::DocState::NoDocument)
            return kOutOfSequence;
        return toMarv3Code(m_printer.closeDocument(str(operatorName), {}));
    });
}

std::int32_t Marv3Face::avancaLinhas(const char *lines)
{
    return command([&]() -> std::int32_t {
        const auto count = digits(lines, 3);
        if (!count)
            return kInvalidOperation;
        return toMarv3Code(m_printer.feedPaper(static_cast<int>(*count)));
    });
}

std::int32_t Marv3Face::cancelaCupom(const char *which, const char *operatorName)
{
    return command([&]() -> std::int32_t {
        if (view(which) != "1")
            return kInvalidOperation;
        return toMarv3Code(m_printer.cancelLastCoupon(str(operatorName)));
    });
}

std::int32_t Marv3Face::abreGaveta()
{
    return command([&]() -> std::int32_t {
        return toMarv3Code(m_printer.openDrawer());
    });
}

std::int32_t Marv3Face::estadoImpressora()
{
    return command([&]() -> std::int32_t {
        if (Result day = m_printer.dayCheck(); day != Result::Ok)
            return toMarv3Code(day);
        if (m_runtime.conditions().coverOpen) {
            m_runtime.note("cover-open");
            return kOffline;
        }
        // Paper near its end still prints; only the sensor tells.
        if (m_printer.paperSensor() == Result::PaperOut)
            return 87;
        m_printer.takeConditionNote();
        switch (m_printer.state()) {
        case vprinter::DocState::NoDocument: return kAccepted;
        case vprinter::DocState::CouponOpen: return 118;
        case vprinter::DocState::ItemSold: return 119;
        case vprinter::DocState::Paying:
        case vprinter::DocState::Paid: return 120;
        case vprinter::DocState::LinkedReceiptOpen: break;
        }
        return 127;
    });
}

std::int32_t Marv3Face::leSensor(const char *sensor)
{
    return command([&]() -> std::int32_t {
        if (view(sensor) != "2")
            return kInvalidOperation;
        return toMarv3Code(m_printer.paperSensor());
    });
}

std::int32_t Marv3Face::cancelaVenda(const char *)
{
    return command([&]() -> std::int32_t {
        return toMarv3Code(m_printer.cancelCurrentCoupon());
    });
}

std::int32_t Marv3Face::cancelaItem(const char *, const char *item)
{
    return command([&]() -> std::int32_t {
        const auto number = digits(item, 3);
        if (!number)
            return toMarv3Code(Result::BadItemCancel);
        return toMarv3Code(m_printer.cancelItem(static_cast<int>(*number)));
    });
}

std::int32_t Marv3Face::acrescimoSubtotal(const char *kind, const char *, const char *amount)
{
    return command([&]() -> std::int32_t {
        const auto value = adjustment(kind, amount);
        if (!value)
            return toMarv3Code(Result::BadSurcharge);
        return toMarv3Code(m_printer.surchargeSubtotal(*value));
    });
}

std::int32_t Marv3Face::descontoItem(const char *kind, const char *, const char *amount)
{
    return command([&]() -> std::int32_t {
        const auto value = adjustment(kind, amount);
        if (!value)
            return toMarv3Code(Result::BadItemDiscount);
        return toMarv3Code(m_printer.discountItem(*value));
    });
}

std::int32_t Marv3Face::descontoSubtotal(const char *kind, const char *, const char *amount)
{
    return command([&]() -> std::int32_t {
        const auto value = adjustment(kind, amount);
        if (!value)
            return toMarv3Code(Result::BadSubtotalDiscount);
        return toMarv3Code(m_printer.discountSubtotal(*value));
    });
}

std::int32_t Marv3Face::cargaAliquota(const char *index, const char *rate)
{
    return command([&]() -> std::int32_t {
        const auto slot = digits(index, 2);
        if (!slot)
            return toMarv3Code(Result::BadTaxIndex);
        const auto hundredths = digits(rate, 4);
        if (!hundredths)
            return toMarv3Code(Result::BadTaxRate);
        return toMarv3Code(m_printer.loadTaxRate(static_cast<int>(*slot), *hundredths));
    });
}

std::int32_t Marv3Face::formaPagamento(const char *index, const char *name)
{
    return command([&]() -> std::int32_t {
        const auto slot = digits(index, 2);
        if (!slot)
            return toMarv3Code(Result::BadPaymentIndex);
        return toMarv3Code(m_printer.loadPaymentForm(static_cast<int>(*slot), str(name)));
    });
}

std::int32_t Marv3Face::leRegistrador(const char *reg, char *destination, std::string &written)
{
    return command([&]() -> std::int32_t {
        const auto number = digits(reg, 3);
        if (!number)
            return toMarv3Code(Result::UnknownRegister);
        std::string value;
        if (Result r = m_printer.readRegister(static_cast<int>(*number), value); r != Result::Ok)
            return toMarv3Code(r);
        if (destination == nullptr)
            return kInvalidOperation;
        written = value.substr(0, DLLMARV3_REGISTER_SIZE - 1);
        std::memcpy(destination, written.c_str(), written.size() + 1);
        return kAccepted;
    });
}

std::int32_t Marv3Face::emiteVinculado(const char *coupon, const char *form)
{
    return command([&]() -> std::int32_t {
        // The coupon number as the register read wrote it, or padded with spaces.
        std::string_view number = view(coupon);
        while (!number.empty() && number.back() == ' ')
            number.remove_suffix(1);
        while (!number.empty() && number.front() == ' ')
            number.remove_prefix(1);
        const auto index = digits(form, 2);
        if (!index)
            return toMarv3Code(Result::BadPaymentIndex);
        const auto coo = vprinter::parseDigits(number, 6);
        if (!coo)
            return toMarv3Code(Result::LinkedNotFound);
        vprinter::LinkedRequest request;
        request.coo = static_cast<int>(*coo);
        request.formIndex = static_cast<int>(*index);
        return toMarv3Code(m_printer.emitLinkedReceipt(request));
    });
}

}  // namespace marv3
