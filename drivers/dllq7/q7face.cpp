/*
 * Turns text commands and a list of named parameters into calls on the virtual printer. A host
 * connects, adds parameters one by one, then executes a command by name; the command reads what it
 * needs from the pending list, calls the printer and has the result translated into a DLLQ7 code.
 * Executing does not empty the list, so parameters stay for the next command until they are
 * replaced or cleared. For example, a "Valor" left from PagaCupom is also read by
 * AbreCreditoDebito as its amount. Connecting and disconnecting leave the list alone too.
 */
#include "q7face.h"

#include <optional>
#include <string_view>

#include "dllq7.h"
#include "port.h"

namespace dllq7 {
namespace {

using vprinter::Result;

// Reads parameters in order; the first problem found is the answer.
class Reader {
public:
    // Keeps a reference, not a copy, so a Reader must not outlive the list; each command makes its
    // own on the stack, which also starts it with no error.
    explicit Reader(const ParamList &params) : m_params(params) {}

    std::int32_t error() const { return m_error; }

    // A required text that is missing still returns the fallback, so the caller has to check
    // error() before using it. A value given as "" counts as present and passes even when
    // required.
    std::string text(std::string_view name, bool required, const char *fallback = "")
    {
        if (const std::string *value = m_params.find(name))
            return *value;
        if (required)
            fail(DLLQ7_E_MISSING_PARAM);
        return fallback;
    }

    // An empty result can mean absent or unreadable; only error() tells these apart, and it stays
    // clear for an absent optional parameter.
    std::optional<std::int64_t> digits(std::string_view name, bool required, std::size_t max)
    {
        return parsed(name, required, [max](const std::string &value) {
            return vprinter::parseDigits(value, max);
        });
    }

    std::optional<std::int64_t> decimal(std::string_view name, bool required, int places)
    {
        return parsed(name, required, [places](const std::string &value) {
            return vprinter::parseCommaDecimal(value, places);
        });
    }

private:
    // The shared path for numbers: `parse` takes the stored string and returns an optional. Being
    // optional excuses only absence: with NumParcelas left out the command goes on, but with a
    // NumParcelas that does not parse it is refused with DLLQ7_E_BAD_VALUE.
    template <class Parse>
    std::optional<std::int64_t> parsed(std::string_view name, bool required, Parse parse)
    {
        const std::string *value = m_params.find(name);
        if (value == nullptr) {
            if (required)
                fail(DLLQ7_E_MISSING_PARAM);
            return std::nullopt;
        }
        auto number = parse(*value);
        if (!number)
            fail(DLLQ7_E_BAD_VALUE);
        return number;
    }

    void fail(std::int32_t code)
    {
        // Later problems do not overwrite the first, so the order of reads in a command decides
        // its answer. In sellItem(), an unreadable CodAliquota together with a missing CodProduto
        // gives DLLQ7_E_BAD_VALUE, not DLLQ7_E_MISSING_PARAM.
        if (m_error == DLLQ7_OK)
            m_error = code;
    }

    const ParamList &m_params;
    std::int32_t m_error = DLLQ7_OK;
};

}  // namespace

bool isCardPayment(const std::string &name)
{
    std::string folded;
    // Folds byte by byte without the locale, so the result is the same on every machine. The cast
    // matters where char is signed: 0xE3 would otherwise be negative and never match. The name
    // must be in a single-byte encoding: in UTF-8 "ã" is C3 A3, and the A3 left after folding
    // would break the match.
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0xC3 || byte == 0xE3)  // Ã ã in Windows-1252
            folded += 'A';
        else if (byte >= 'a' && byte <= 'z')
            folded += static_cast<char>(byte - 'a' + 'A');
        else
            folded += c;
    }
    return folded.find("CARTAO") != std::string::npos;
}

// Several printer results share one code, so the mapping cannot be reversed: a host cannot tell an
// unpaid coupon from one already totalled.
std::int32_t toQ7Code(Result result)
{
    switch (result) {
    case Result::Ok:
        return DLLQ7_OK;
    case Result::OutOfSequence:
    case Result::NoSale:
    case Result::NotPaid:
    case Result::AlreadyTotalled:
    case Result::HeaderAlreadyPrinted:
        return DLLQ7_E_SEQUENCE;
    case Result::DayClosed:
        return DLLQ7_E_DAY_CLOSED;
    case Result::DayNotClosed:
        return DLLQ7_E_DAY_NOT_CLOSED;
    case Result::ClockBehind:
        return DLLQ7_E_CLOCK_BEHIND;
    case Result::MemoryFull:
        return DLLQ7_E_MEMORY_FULL;
    case Result::PaperOut:
    case Result::PaperLow:
        return DLLQ7_E_PAPER_OUT;
    case Result::CoverOpen:
        return DLLQ7_E_COVER_OPEN;
    // Every result not listed above ends here as a bad value. A new Result that means something
    // else needs its own case, as the compiler may not point out the gap.
    default:
        return DLLQ7_E_BAD_VALUE;
    }
}

// The face keeps a reference to the runtime, and the printer is built from its paper and clock, so
// the runtime has to outlive the face.
Q7Face::Q7Face(vprinter::Runtime &runtime)
    : m_runtime(runtime), m_printer(runtime.paper(), runtime.clock())
{
}

std::int32_t Q7Face::connect(const char *port)
{
    if (!vprinter::isPortName(port))
        return DLLQ7_E_PORT;
    // The condition is noted only when the conditions themselves say offline; when offline() is
    // true for another reason, the answer is the same but nothing is noted.
    if (m_runtime.offline()) {
        if (m_runtime.conditions().offline)
            m_runtime.noteCondition("offline");
        return DLLQ7_E_OFFLINE;
    }
    // The printer answers only with a fiscal memory it can read.
    const std::int32_t code = m_runtime.command(
        m_printer, {DLLQ7_E_MEMORY_UNREADABLE, DLLQ7_E_MEMORY_WRITE, DLLQ7_E_OFFLINE}, [] { return DLLQ7_OK; });
    // Returning before the handle changes means a refused connect leaves an earlier connection in
    // force.
    if (code != DLLQ7_OK)
        return code;
    // One connection at a time: a new one takes over from the old.
    m_handle = m_nextHandle++;
    // Handles count up from 1 and are not reused while the face lives. After a second connect
    // returns 2, handle 1 is refused by disconnect().
    return m_handle;
}

std::int32_t Q7Face::disconnect(std::int32_t handle)
{
    // The first test is needed because -1 marks "not connected": without it, passing -1 while
    // disconnected would match and be answered as a success.
    if (m_handle < 0 || handle != m_handle)
        return DLLQ7_E_HANDLE;
    m_handle = -1;
    return DLLQ7_OK;
}

// Needs no connection, and neither does addParam(), so a host may prepare parameters before it
// connects.
std::int32_t Q7Face::clearParams()
{
    m_params.clear();
    return DLLQ7_OK;
}

std::int32_t Q7Face::addParam(const char *name, const char *value, std::int32_t type)
{
    return m_params.add(name, value, type);
}

std::int32_t Q7Face::execute(const char *command)
{
    // The order of these checks fixes the answer when several apply: without a connection, even a
    // null or unknown command gets DLLQ7_E_NOT_CONNECTED.
    if (m_handle < 0)
        return DLLQ7_E_NOT_CONNECTED;
    // Must come before dispatch(), whose string_view cannot be built from a null pointer.
    if (command == nullptr)
        return DLLQ7_E_UNKNOWN_COMMAND;
    if (m_runtime.conditions().offline) {
        m_runtime.noteCondition("offline");
        return DLLQ7_E_OFFLINE;
    }
    // The three codes are matched by position, so their order must stay the same as in connect().
    // The lambda captures by reference, which relies on it being run before this call returns.
    return m_runtime.command(m_printer, {DLLQ7_E_MEMORY_UNREADABLE, DLLQ7_E_MEMORY_WRITE, DLLQ7_E_OFFLINE},
                             [&] { return dispatch(command); });
}

// Names match exactly, letter case included. An unknown name is refused without reading any
// parameter or calling the printer.
std::int32_t Q7Face::dispatch(std::string_view name)
{
    if (name == "AbreCupomFiscal")
        return openCoupon();
    if (name == "VendeItem")
        return sellItem();
    if (name == "PagaCupom")
        return pay();
    if (name == "EncerraDocumento")
        return closeDocument();
    if (name == "AvancaPapel")
        return feedPaper();
    if (name == "AbreCreditoDebito")
        return openCardReceipt();
    if (name == "ImprimeTexto")
        return printText();
    return DLLQ7_E_UNKNOWN_COMMAND;
}

std::int32_t Q7Face::openCoupon()
{
    // All three texts are optional, so the reader cannot record an error and none is checked;
    // absent ones reach the printer as empty strings.
    Reader read(m_params);
    vprinter::Consumer consumer;
    consumer.name = read.text("NomeConsumidor", false);
    consumer.address = read.text("EnderecoConsumidor", false);
    consumer.id = read.text("IdConsumidor", false);
    return toQ7Code(m_printer.openCoupon(consumer));
}

std::int32_t Q7Face::sellItem()
{
    Reader read(m_params);
    vprinter::Sale sale;
    const auto tax = read.digits("CodAliquota", true, 2);
    sale.code = read.text("CodProduto", true);
    sale.description = read.text("NomeProduto", true);
    const auto price = read.decimal("PrecoUnitario", true, 3);
    const auto quantity = read.decimal("Quantidade", true, 3);
    // "UN" stands in only when the unit is absent or null; a unit given as "" stays empty.
    sale.unit = read.text("Unidade", false, "UN");
    if (read.error() != DLLQ7_OK)
        return read.error();
    // These optionals may be dereferenced only because all three were read as required and the
    // error check above has passed.
    sale.taxIndex = static_cast<int>(*tax);
    sale.unitPrice = *price;
    sale.quantity = *quantity;
    return toQ7Code(m_printer.sellItem(sale, false));
}

std::int32_t Q7Face::pay()
{
    Reader read(m_params);
    vprinter::Payment payment;
    const auto form = read.digits("CodMeioPagamento", true, 2);
    payment.formName = read.text("NomeMeioPagamento", true);
    const auto amount = read.decimal("Valor", true, 2);
    if (read.error() != DLLQ7_OK)
        return read.error();
    // The reader accepts an empty text as present, so the empty name is refused separately: no
    // name gives DLLQ7_E_MISSING_PARAM, "" gives DLLQ7_E_BAD_VALUE.
    if (payment.formName.empty())
        return DLLQ7_E_BAD_VALUE;
    payment.formIndex = static_cast<int>(*form);
    payment.amount = *amount;
    // The host sends no flag for this; the name alone decides. "Cartao" makes the payment
    // linkable, "Dinheiro" does not.
    payment.linkable = isCardPayment(payment.formName);
    return toQ7Code(m_printer.pay(payment));
}

std::int32_t Q7Face::closeDocument()
{
    Reader read(m_params);
    // Both texts are optional, so closing needs no parameters; a text left pending from an earlier
    // command is picked up here.
    const std::string operatorName = read.text("Operador", false);
    const std::string promo = read.text("TextoPromocional", false);
    return toQ7Code(m_printer.closeDocument(operatorName, promo));
}

std::int32_t Q7Face::feedPaper()
{
    Reader read(m_params);
    const auto lines = read.digits("Avanco", true, 4);
    if (read.error() != DLLQ7_OK)
        return read.error();
    return toQ7Code(m_printer.feedPaper(static_cast<int>(*lines)));
}

std::int32_t Q7Face::openCardReceipt()
{
    Reader read(m_params);
    // Nothing here is required, so the error check below can only catch values that were given but
    // did not parse.
    const auto coo = read.digits("COO", false, 6);
    const auto installments = read.digits("NumParcelas", false, 2);
    const auto amount = read.decimal("Valor", false, 2);
    if (read.error() != DLLQ7_OK)
        return read.error();
    vprinter::LinkedRequest request;
    // Without a COO the field keeps the request's own default, and an absent amount is passed on
    // as an empty optional, not as zero. Only the instalments get a value here: one when not
    // given.
    if (coo)
        request.coo = static_cast<int>(*coo);
    request.amount = amount;
    request.installments = installments ? static_cast<int>(*installments) : 1;
    return toQ7Code(m_printer.openLinkedReceipt(request));
}

std::int32_t Q7Face::printText()
{
    Reader read(m_params);
    // The line must be given, but it may be empty; "" goes on to the printer.
    const std::string line = read.text("TextoLivre", true);
    if (read.error() != DLLQ7_OK)
        return read.error();
    return toQ7Code(m_printer.printFreeText(line));
}

}  // namespace dllq7
