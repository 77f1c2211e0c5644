/*
 * Lays out the printer's documents as lines of text on the Paper it is given. A coupon is built
 * from parts (head, consumer, title, items, total, payments, closing), each printed by its own
 * function, so the caller's order of calls is the order on the paper. Nothing is remembered
 * between calls and no amount is worked out here: totals, change and counters arrive ready. The
 * helpers at the top format the numbers and send each line to the paper.
 */
#include "forms.h"

#include <cstdio>

#include "printer.h"

namespace vprinter {
namespace {

std::string money(Cents value) { return formatDecimal(value, 2); }

// Prices and quantities show three places only when the third is used.
std::string milli(Milli value)
{
    // 1500 is passed on as 150 with two places, while 1505 keeps its three, so no digit is lost by
    // the shortening.
    return value % 10 == 0 ? formatDecimal(value / 10, 2) : formatDecimal(value, 3);
}

std::string itemNumber(std::size_t number)
{
    // Three digits are a minimum, not a limit: item 7 is "007" and item 1000 keeps all four.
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

void print(Paper &paper, const std::string &line) { paper.printLine(line); }

// For texts whose length the caller decides, such as names, addresses and descriptions; each piece
// that wrap returns becomes a line of its own.
void printWrapped(Paper &paper, const std::string &text)
{
    for (const std::string &line : wrap(text))
        print(paper, line);
}

void rule(Paper &paper, char c = '-') { print(paper, std::string(kColumns, c)); }

void dateLine(Paper &paper, LocalTime now)
{
    print(paper, spread(printedDate(now), printedTime(now)));
}

void cooLine(Paper &paper, int coo) { print(paper, "COO: " + cooText(coo)); }

}  // namespace

std::string cooText(int coo)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06d", coo);
    return text;
}

namespace form {

// Prints neither the consumer nor the title: those are separate calls, so the consumer's lines can
// go between the head and "CUPOM FISCAL".
void couponHead(Paper &paper, int coo, LocalTime now)
{
    rule(paper, '=');
    print(paper, centred("IMPRESSORA FISCAL VIRTUAL"));
    print(paper, centred("LOJA DE TESTE LTDA"));
    print(paper, centred("CNPJ 00.000.000/0001-91"));
    rule(paper);
    cooLine(paper, coo);
    dateLine(paper, now);
}

void consumer(Paper &paper, const Consumer &consumer)
{
    if (!consumer.id.empty())
        printWrapped(paper, "CPF/CNPJ CONSUMIDOR: " + consumer.id);
    if (!consumer.name.empty())
        printWrapped(paper, "NOME: " + consumer.name);
    if (!consumer.address.empty())
        printWrapped(paper, "END: " + consumer.address);
}

void couponTitle(Paper &paper) { print(paper, centred("CUPOM FISCAL")); }

void item(Paper &paper, std::size_t number, const Sale &sale, Cents total)
{
    // Index 0 prints as "I" without a number; any other becomes T and at least two digits, so 3
    // gives "T03".
    const std::string tax = sale.taxIndex == 0 ? "I" : "T" + indexText(sale.taxIndex);
    printWrapped(paper, itemNumber(number) + " " + sale.code + " " + sale.description);
    // The total is printed as given and not recomputed from quantity and price, so any rounding is
    // the caller's. The quantity keeps three places even when they are zeros, unlike the price.
    print(paper, spread("    " + formatDecimal(sale.quantity, 3) + " " + sale.unit + " x " +
                            milli(sale.unitPrice) + " " + tax,
                        money(total)));
}

void itemCancelled(Paper &paper, std::size_t number, Cents amount)
{
    // The minus is text put before the amount, so the amount itself is passed as a positive value;
    // the discounts below work the same way.
    print(paper, spread("CANCELAMENTO ITEM " + itemNumber(number), "-" + money(amount)));
}

void itemDiscount(Paper &paper, Cents amount)
{
    print(paper, spread("DESCONTO ITEM", "-" + money(amount)));
}

void subtotalDiscount(Paper &paper, Cents amount)
{
    print(paper, spread("DESCONTO SUBTOTAL", "-" + money(amount)));
}

void subtotalSurcharge(Paper &paper, Cents amount)
{
    print(paper, spread("ACRESCIMO SUBTOTAL", "+" + money(amount)));
}

void total(Paper &paper, Cents total)
{
    rule(paper);
    print(paper, spread("TOTAL R$", money(total)));
}

void payment(Paper &paper, const std::string &name, Cents amount, const std::string &description)
{
    print(paper, spread(name, money(amount)));
    // A description equal to the form's name would only repeat the line above, so it is left out.
    if (!description.empty() && description != name)
        printWrapped(paper, "  " + description);
}

void change(Paper &paper, Cents change) { print(paper, spread("TROCO R$", money(change))); }

void closing(Paper &paper, const std::string &operatorName, const std::string &promoText)
{
    rule(paper);
    if (!operatorName.empty())
        printWrapped(paper, "OPERADOR: " + operatorName);
    if (!promoText.empty())
        printWrapped(paper, promoText);
    rule(paper, '=');
}

// Continues the coupon already on the paper, hence the thin rule at its start; lastCouponCancelled
// instead opens a block of its own with a double rule.
void currentCouponCancelled(Paper &paper, int coo)
{
    rule(paper);
    print(paper, centred("CUPOM FISCAL CANCELADO"));
    cooLine(paper, coo);
    rule(paper, '=');
}

void lastCouponCancelled(Paper &paper, int coo, Cents total, const std::string &operatorName,
                         LocalTime now)
{
    rule(paper, '=');
    print(paper, centred("CANCELAMENTO DE CUPOM FISCAL"));
    dateLine(paper, now);
    // This is the number of the coupon being cancelled, labelled so that it is not taken for the
    // number of this document.
    print(paper, "COO DO CUPOM: " + cooText(coo));
    print(paper, spread("VALOR CANCELADO R$", money(total)));
    if (!operatorName.empty())
        printWrapped(paper, "OPERADOR: " + operatorName);
    rule(paper, '=');
}

// Ends with a thin rule and leaves the receipt open: text printed next forms its body, until
// linkedReceiptEnd closes it with the double rule.
void linkedReceiptHead(Paper &paper, int coo, LocalTime now, std::optional<int> formIndex,
                       const std::string &formName, Cents amount, int installments)
{
    rule(paper, '=');
    print(paper, centred("COMPROVANTE DE CREDITO OU DEBITO"));
    print(paper, centred("NAO E DOCUMENTO FISCAL"));
    rule(paper);
    dateLine(paper, now);
    print(paper, "COO DO CUPOM: " + cooText(coo));
    // Without an index the line is left out altogether; with an index but no name, the number
    // stands in, so form 2 shows as "02".
    if (formIndex)
        print(paper, "FORMA DE PAGAMENTO: " + (formName.empty() ? indexText(*formIndex) : formName));
    print(paper, spread("VALOR R$", money(amount)));
    print(paper, "PARCELAS: " + std::to_string(installments));
    rule(paper);
}

void linkedReceiptEnd(Paper &paper) { rule(paper, '='); }

void freeText(Paper &paper, const std::string &text) { printWrapped(paper, text); }

// The title is the only thing that tells one report from another here. The memory is read and not
// changed, so a caller that resets the day's counters must print first.
void report(Paper &paper, const char *title, const FiscalMemory &memory, LocalTime now)
{
    rule(paper, '=');
    print(paper, centred(title));
    rule(paper);
    cooLine(paper, memory.coo);
    dateLine(paper, now);
    print(paper, spread("CUPONS FISCAIS", std::to_string(memory.couponsToday)));
    print(paper, spread("CUPONS CANCELADOS", std::to_string(memory.cancelledToday)));
    print(paper, spread("VENDA BRUTA DIARIA R$", money(memory.dayGross)));
    print(paper, spread("GRANDE TOTAL R$", money(memory.grandTotal)));
    print(paper, spread("CONTADOR DE REDUCOES Z", std::to_string(memory.reductions)));
    // Starts at 1 because index 0 is the one item() prints as "I". A rate of 0 counts as not set
    // and is skipped, and rates are in hundredths of a percent, so 1800 means 18%. The forms below
    // skip empty names in the same way.
    for (int i = 1; i <= kMaxTaxIndex; ++i)
        if (auto rate = memory.taxRates[static_cast<std::size_t>(i)]; rate != 0)
            print(paper, spread("ALIQUOTA T" + indexText(i), formatDecimal(rate, 2) + "%"));
    for (int i = 1; i <= kMaxFormIndex; ++i)
        if (const auto &name = memory.forms[static_cast<std::size_t>(i)]; !name.empty())
            print(paper, spread("FORMA " + indexText(i), name));
    rule(paper, '=');
}

void dayClosed(Paper &paper) { print(paper, centred("DIA FECHADO")); }

void feed(Paper &paper, int lines)
{
    // A count of zero or less prints nothing.
    for (int i = 0; i < lines; ++i)
        print(paper, {});
}

}  // namespace form
}  // namespace vprinter
