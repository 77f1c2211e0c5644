/*
 * Turns the text arguments of the exported calls into typed requests for m_printer, and the
 * printer's Result back into a DLLMARV3 code. Apart from inicializaDLL and finalizaDLL, the
 * operations pass through command(), which refuses them until initialisation has succeeded and
 * while the printer is offline. Inside command() a body parses its arguments first and calls the
 * printer only once they are acceptable, so a malformed argument changes nothing in the document.
 * The state shared between calls is m_initialised and whatever document m_printer has open.
 */
#include "marv3face.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "dllmarv3.h"
#include "port.h"

namespace marv3 {
namespace {

using vprinter::Result;

// A null pointer reads as empty text. The view copies nothing, so it is good only while the
// caller's text is; str() below makes the copy where a request has to own its text.
std::string_view view(const char *text) { return text ? std::string_view(text) : std::string_view(); }
std::string str(const char *text) { return text ? std::string(text) : std::string(); }

// An empty optional means the text was refused, and each caller turns that into the error code of
// its own operation. The limit is handed on to parseDigits.
std::optional<std::int64_t> digits(const char *text, std::size_t max)
{
    return vprinter::parseDigits(view(text), max);
}

// "0": an amount in cents; "1": a rate in hundredths of a percent.
std::optional<vprinter::Adjustment> adjustment(const char *kind, const char *amount)
{
    const std::string_view k = view(kind);
    const auto value = digits(amount, 12);
    // A null kind arrives here as empty text and is refused like any other unknown kind.
    if ((k != "0" && k != "1") || !value)
        return std::nullopt;
    // The flag marks a percentage and the value stays unscaled: kind "1" with amount "1000" gives
    // {true, 1000}, which is 10.00 %.
    return vprinter::Adjustment{k == "1", *value};
}

}  // namespace

// Several results share one code, so the mapping cannot be reversed. The switch has no default,
// which lets a compiler warn when a new Result is left out.
std::int32_t toMarv3Code(Result result)
{
    switch (result) {
    // Success of a printer operation is DLLMARV3_ACCEPTED; DLLMARV3_OK is what inicializaDLL and
    // finalizaDLL answer.
    case Result::Ok: return DLLMARV3_ACCEPTED;
    case Result::OutOfSequence: return DLLMARV3_E_SEQUENCE;
    case Result::NoSale: return DLLMARV3_E_NO_SALE;
    case Result::NotPaid: return DLLMARV3_E_NOT_PAID;
    case Result::AlreadyTotalled: return DLLMARV3_E_ALREADY_TOTALLED;
    case Result::DayClosed: return DLLMARV3_E_DAY_CLOSED;
    case Result::DayNotClosed: return DLLMARV3_E_DAY_NOT_CLOSED;
    case Result::ClockBehind: return DLLMARV3_E_CLOCK_BEHIND;
    case Result::MemoryFull: return DLLMARV3_E_MEMORY_FULL;
    case Result::CoverOpen: return DLLMARV3_E_OFFLINE;
    case Result::HeaderAlreadyPrinted: return DLLMARV3_E_HEADER_PRINTED;
    case Result::TaxRateNotLoaded: return DLLMARV3_E_TAX_RATE_NOT_LOADED;
    case Result::BadTaxIndex: return DLLMARV3_E_BAD_TAX_INDEX;
    case Result::BadTaxRate: return DLLMARV3_E_BAD_TAX_RATE;
    case Result::BadPaymentIndex: return DLLMARV3_E_BAD_PAYMENT_INDEX;
    case Result::PaymentFormNotLoaded: return DLLMARV3_E_PAYMENT_FORM_NOT_LOADED;
    case Result::BadProductCode: return DLLMARV3_E_BAD_PRODUCT_CODE;
    case Result::BadUnitPrice: return DLLMARV3_E_BAD_UNIT_PRICE;
    case Result::BadQuantity: return DLLMARV3_E_BAD_QUANTITY;
    case Result::ItemLimitExceeded: return DLLMARV3_E_ITEM_LIMIT;
    case Result::ZeroAmount: return DLLMARV3_E_ZERO_AMOUNT;
    case Result::NoItemToDiscount: return DLLMARV3_E_NO_ITEM_TO_DISCOUNT;
    case Result::BadItemDiscount: return DLLMARV3_E_BAD_ITEM_DISCOUNT;
    case Result::BadSubtotalDiscount: return DLLMARV3_E_BAD_SUBTOTAL_DISCOUNT;
    case Result::BadSurcharge: return DLLMARV3_E_BAD_SURCHARGE;
    case Result::BadItemCancel: return DLLMARV3_E_BAD_ITEM_CANCEL;
    case Result::BadCouponCancel: return DLLMARV3_E_BAD_COUPON_CANCEL;
    case Result::LinkedNotFound: return DLLMARV3_E_LINKED_NOT_FOUND;
    case Result::UnknownRegister: return DLLMARV3_E_BAD_REGISTER;
    // Paper out and paper low look the same to the caller. A method that must tell them apart has
    // to examine the Result before converting it, as estadoImpressora does.
    case Result::PaperOut:
    case Result::PaperLow: return DLLMARV3_E_PAPER;
    case Result::BadPaymentName:
    case Result::BadInstallments:
    case Result::BadFeed:
        break;
    }
    // Reached by the results grouped last in the switch, which have no code of their own here, and
    // by a value outside the enumeration.
    return DLLMARV3_E_BAD_OPERATION;
}

Marv3Face::Marv3Face(vprinter::Runtime &runtime)
    : m_runtime(runtime), m_printer(runtime.paper(), runtime.clock())
{
}

// The common gate for operations that need an initialised printer. The template is defined ahead
// of the methods that use it, and the body's lambda returns the code for the caller.
template <class Body>
std::int32_t Marv3Face::command(Body &&body)
{
    // Tested before the offline condition, so a caller that never initialised learns that first,
    // even with the printer offline.
    if (!m_initialised)
        return DLLMARV3_E_NOT_INITIALISED;
    // The condition is noted here because this return bypasses the runtime's own command().
    if (m_runtime.conditions().offline) {
        m_runtime.noteCondition("offline");
        return DLLMARV3_E_OFFLINE;
    }
    return m_runtime.command(m_printer, {DLLMARV3_E_MEMORY_DISCONNECTED, DLLMARV3_E_MEMORY_WRITE,
                              DLLMARV3_E_OFFLINE},
                             body);
}

// Cannot go through command(), which demands the very flag this method sets.
std::int32_t Marv3Face::inicializaDLL(const char *port)
{
    if (m_initialised)
        return DLLMARV3_E_ALREADY_INITIALISED;
    // The port name is only checked for its form; it is not kept or used afterwards.
    if (!vprinter::isPortName(port))
        return DLLMARV3_E_PORT;
    // offline() can hold for reasons other than the configured condition, so the note is written
    // only when that condition is itself set.
    if (m_runtime.offline()) {
        if (m_runtime.conditions().offline)
            m_runtime.noteCondition("offline");
        return DLLMARV3_E_OFFLINE;
    }
    // The printer answers only with a fiscal memory it can read.
    const std::int32_t code =
        m_runtime.command(m_printer, {DLLMARV3_E_OFFLINE, DLLMARV3_E_MEMORY_WRITE, DLLMARV3_E_OFFLINE},
                          [] { return DLLMARV3_OK; });
    // The flag is set only on success, so a failed call can simply be repeated without finalizaDLL
    // in between.
    if (code == DLLMARV3_OK)
        m_initialised = true;
    return code;
}

std::int32_t Marv3Face::finalizaDLL()
{
    if (!m_initialised)
        return DLLMARV3_E_NOT_INITIALISED;
    // Only the flag is cleared. m_printer is left as it is, so a document open now is still open
    // after the next inicializaDLL. Since command() is not involved, this also works while the
    // printer is offline.
    m_initialised = false;
    return DLLMARV3_OK;
}

std::int32_t Marv3Face::relatorioXZ(const char *kind)
{
    return command([&]() -> std::int32_t {
        const std::string_view k = view(kind);
        if (k == "0")
            return toMarv3Code(m_printer.xReading());
        if (k == "1")
            return toMarv3Code(m_printer.zReduction());
        // Reached by a null kind as well, which view() turned into empty text.
        return DLLMARV3_E_BAD_OPERATION;
    });
}

std::int32_t Marv3Face::finalizaRelatorio(std::int32_t)
{
    return command([&]() -> std::int32_t {
        // Reports print whole; the only document left open to end is a linked receipt.
        if (m_printer.state() != vprinter::DocState::LinkedReceiptOpen)
            return DLLMARV3_E_SEQUENCE;
        // A linked receipt is ended here without an operator name or closing text; fechaCupom is
        // the way to pass an operator.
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
        // The checks run in the order price, quantity, tax index, so with several bad arguments
        // the caller sees only the first of these errors. A bad decimals text counts as a price
        // error.
        const auto places = digits(decimals, 1);
        const auto price = digits(unitPrice, 9);
        if (!places || *places > 3 || !price)
            return DLLMARV3_E_BAD_UNIT_PRICE;
        const auto qty = digits(quantity, 7);
        if (!qty)
            return DLLMARV3_E_BAD_QUANTITY;
        const auto tax = digits(taxRate, 2);
        if (!tax)
            return DLLMARV3_E_BAD_TAX_INDEX;
        vprinter::Sale sale;
        sale.code = str(code);
        sale.description = str(description);
        sale.unit = str(unit);
        sale.taxIndex = static_cast<int>(*tax);
        // The quantity is passed on as the bare digits, without the scaling the price gets below.
        sale.quantity = *qty;
        sale.unitPrice = *price;
        // Brings the price to three decimal places, whatever the caller used. With decimals "2"
        // and price "150" the loop runs once and gives 1500; with "3" it does not run, and with
        // "0" it multiplies by 1000.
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
            return DLLMARV3_E_BAD_PAYMENT_INDEX;
        const auto cents = digits(amount, 12);
        const std::string_view link = view(linked);
        // A bad amount and a bad link flag share one code. The flag has no default: null or empty
        // text is refused, not read as "0".
        if (!cents || (link != "0" && link != "1"))
            return DLLMARV3_E_BAD_OPERATION;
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
        // Other states are left for closeDocument to judge, an open linked receipt among them.
        if (m_printer.state() == vprinter::DocState::NoDocument)
            return DLLMARV3_E_SEQUENCE;
        return toMarv3Code(m_printer.closeDocument(str(operatorName), {}));
    });
}

std::int32_t Marv3Face::avancaLinhas(const char *lines)
{
    return command([&]() -> std::int32_t {
        const auto count = digits(lines, 3);
        if (!count)
            return DLLMARV3_E_BAD_OPERATION;
        return toMarv3Code(m_printer.feedPaper(static_cast<int>(*count)));
    });
}

std::int32_t Marv3Face::cancelaCupom(const char *which, const char *operatorName)
{
    return command([&]() -> std::int32_t {
        // Only "1" is accepted. This cancels the last coupon, while cancelaVenda cancels the
        // current one.
        if (view(which) != "1")
            return DLLMARV3_E_BAD_OPERATION;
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
        // The answers have a fixed precedence: the fiscal day, then the cover, then the paper, and
        // only then the document state. A caller that gets a state code knows the earlier checks
        // passed.
        if (Result day = m_printer.dayCheck(); day != Result::Ok)
            return toMarv3Code(day);
        if (m_runtime.conditions().coverOpen) {
            m_runtime.noteCondition("cover-open");
            return DLLMARV3_E_OFFLINE;
        }
        // Paper near its end still prints; only the sensor tells.
        if (m_printer.paperSensor() == Result::PaperOut)
            return DLLMARV3_E_PAPER;
        // The note is taken and its value dropped, as a low-paper reading is not reported on this
        // path.
        m_printer.takeConditionNote();
        // Paying and Paid give the same code, so the caller cannot tell from it whether the coupon
        // is fully paid.
        switch (m_printer.state()) {
        case vprinter::DocState::NoDocument: return DLLMARV3_ACCEPTED;
        case vprinter::DocState::CouponOpen: return DLLMARV3_COUPON_OPEN;
        case vprinter::DocState::ItemSold: return DLLMARV3_ITEM_SOLD;
        case vprinter::DocState::Paying:
        case vprinter::DocState::Paid: return DLLMARV3_IN_PAYMENT;
        case vprinter::DocState::LinkedReceiptOpen: break;
        }
        return DLLMARV3_LINKED_RECEIPT_OPEN;
    });
}

std::int32_t Marv3Face::leSensor(const char *sensor)
{
    return command([&]() -> std::int32_t {
        // "2" is the one sensor answered for. Unlike estadoImpressora, this reports low paper as
        // DLLMARV3_E_PAPER, the same as paper out.
        if (view(sensor) != "2")
            return DLLMARV3_E_BAD_OPERATION;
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
        // Converting a Result instead of naming a code keeps unreadable text and a refusal by the
        // printer under the same error. The methods below do likewise.
        if (!number)
            return toMarv3Code(Result::BadItemCancel);
        return toMarv3Code(m_printer.cancelItem(static_cast<int>(*number)));
    });
}

std::int32_t Marv3Face::acrescimoSubtotal(const char *kind, const char *, const char *amount)
{
    // The unnamed middle argument is ignored; kind and amount alone make the adjustment, as in
    // both discount methods.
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
        // The rate is taken in hundredths without a separator, so "1800" is passed on as 1800.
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
        // A null name is not refused here; str() makes it empty text and loadPaymentForm decides.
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
        // The register is read before the destination is looked at, so an unknown register is
        // reported even when the destination is null.
        if (Result r = m_printer.readRegister(static_cast<int>(*number), value); r != Result::Ok)
            return toMarv3Code(r);
        if (destination == nullptr)
            return DLLMARV3_E_BAD_OPERATION;
        // One byte is kept back for the terminator, so at most DLLMARV3_REGISTER_SIZE bytes are
        // written in total. The caller's buffer must be at least as large as the text and its
        // terminator. On failure neither it nor written is touched.
        written = value.substr(0, DLLMARV3_REGISTER_SIZE - 1);
        // The extra byte copies the terminating null, without which the caller could not find the
        // end of the text.
        std::memcpy(destination, written.c_str(), written.size() + 1);
        return DLLMARV3_ACCEPTED;
    });
}

std::int32_t Marv3Face::emiteVinculado(const char *coupon, const char *form)
{
    return command([&]() -> std::int32_t {
        // The coupon number as the register read wrote it, or padded with spaces.
        std::string_view number = view(coupon);
        // Trimming only moves the ends of the view, and the caller's text stays unchanged. The
        // empty test comes first because a text of nothing but spaces shrinks to nothing, and
        // back() on an empty view is undefined.
        while (!number.empty() && number.back() == ' ')
            number.remove_suffix(1);
        while (!number.empty() && number.front() == ' ')
            number.remove_prefix(1);
        // Checked before the coupon number, so when both are bad the payment index is the error
        // reported.
        const auto index = digits(form, 2);
        if (!index)
            return toMarv3Code(Result::BadPaymentIndex);
        const auto coo = vprinter::parseDigits(number, 6);
        // Unreadable text is answered like a coupon that does not exist. " 000123 " reaches the
        // parser as "000123", within its limit of 6.
        if (!coo)
            return toMarv3Code(Result::LinkedNotFound);
        vprinter::LinkedRequest request;
        request.coo = static_cast<int>(*coo);
        request.formIndex = static_cast<int>(*index);
        return toMarv3Code(m_printer.emitLinkedReceipt(request));
    });
}

}  // namespace marv3
