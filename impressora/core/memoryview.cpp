/*
 * Turns the state file's text into labelled rows and marks those whose value differs from the last
 * good read. update parses the text, rowsOf flattens the parsed memory into rows in display order,
 * and update then compares old and new rows by label. The labels therefore work as keys as well as
 * captions, and two rows with the same label would be compared against one old value. Rows and
 * problem text are the only state kept from one update to the next.
 */
#include "memoryview.h"

#include <cstdio>
#include <map>

#include "cp1252.h"
#include "memoryfile.h"
#include "formats.h"
#include "money.h"

namespace impressora {
namespace {

using vprinter::DocState;
using vprinter::FiscalMemory;

// Pads only: 7 becomes "07", while a number of three digits keeps all of them.
std::string twoDigits(int index)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", index);
    return text;
}

std::string sixDigits(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06d", number);
    return text;
}

std::string documentText(DocState state)
{
    switch (state) {
    case DocState::NoDocument:
        return "nenhum";
    case DocState::CouponOpen:
        return "cupom fiscal aberto";
    case DocState::ItemSold:
        return "cupom fiscal com itens";
    case DocState::Paying:
        return "cupom fiscal em pagamento";
    case DocState::Paid:
        return "cupom fiscal pago";
    case DocState::LinkedReceiptOpen:
        return "comprovante vinculado aberto";
    }
    return "?";
}

// Builds, for example, "forma 02 Dinheiro, R$ 10,00, vinculável". The index is checked before it
// reaches the forms table, so one out of range still shows as a bare number, as does a form with
// no name loaded.
std::string paymentText(const FiscalMemory &memory, const vprinter::PaymentLine &payment)
{
    std::string text = "forma " + twoDigits(payment.formIndex);
    if (payment.formIndex >= 0 && payment.formIndex <= vprinter::kMaxFormIndex) {
        const std::string &name = memory.forms[static_cast<std::size_t>(payment.formIndex)];
        if (!name.empty())
            text += " " + fiscal::cp1252::toUtf8(name);
    }
    text += ", " + money(payment.amount);
    if (payment.linkable)
        text += ", vinculável";
    return text;
}

// The order of the add calls is the order on screen, and a row of depth 1 belongs to the nearest
// row of depth 0 above it. A new detail row must therefore be added right after its heading's
// other details. Names and codes stored as CP1252 are converted here, so the rows hold UTF-8.
std::vector<MemoryRow> rowsOf(const FiscalMemory &memory)
{
    std::vector<MemoryRow> rows;
    auto add = [&](std::string label, std::string value, int depth = 0) {
        rows.push_back({std::move(label), std::move(value), false, depth});
    };
    add("Número de série", fiscal::cp1252::toUtf8(memory.serial));
    add("COO", sixDigits(memory.coo));
    add("Cupons fiscais", std::to_string(memory.coupons));
    add("Comprovantes vinculados", std::to_string(memory.linkedReceipts));
    add("Reduções Z",
        std::to_string(memory.reductions) + " de " + std::to_string(memory.reductionLimit));
    add("Reinícios", std::to_string(memory.restarts));
    add("Grande total", money(memory.grandTotal));
    // dayOpen is read only when it holds a date; the rows below it are shown for a closed day too.
    add("Dia fiscal", memory.dayOpen ? "aberto desde " + dateText(*memory.dayOpen) : "fechado");
    add("Venda bruta do dia", money(memory.dayGross), 1);
    add("Cupons do dia", std::to_string(memory.couponsToday), 1);
    add("Cancelados no dia", std::to_string(memory.cancelledToday), 1);
    add("Última redução Z", memory.lastReductionDay ? dateText(*memory.lastReductionDay) : "nenhuma");
    add("Documento aberto", documentText(memory.document));
    for (std::size_t i = 0; i < memory.items.size(); ++i) {
        const vprinter::ItemLine &item = memory.items[i];
        std::string value = fiscal::cp1252::toUtf8(item.code) + ", " + money(item.total);
        if (item.discount != 0)
            value += ", desconto " + money(item.discount);
        if (item.cancelled)
            value += ", cancelado";
        // Numbered from 1 by position, so a cancelled item keeps its number and only its value
        // changes.
        add("Item " + std::to_string(i + 1), std::move(value), 1);
    }
    // Zero paid is worth showing while a document is open, but with none open the row would mean
    // nothing. The item and payment loops need no such test, as empty lists add no rows.
    if (memory.document != DocState::NoDocument) {
        if (memory.subtotalAdjust != 0)
            add("Ajuste no subtotal", money(memory.subtotalAdjust), 1);
        add("Pago", money(memory.paid), 1);
    }
    for (std::size_t i = 0; i < memory.payments.size(); ++i)
        add("Pagamento " + std::to_string(i + 1), paymentText(memory, memory.payments[i]), 1);
    if (memory.last) {
        add("Último cupom", "COO " + sixDigits(memory.last->coo) + ", " + money(memory.last->total) +
                                (memory.last->cancelled ? ", cancelado" : ""));
        // The suffix keeps these labels apart from the open document's "Pagamento 1", which may be
        // listed at the same time; without it the comparison in update would mix the two up.
        for (std::size_t i = 0; i < memory.last->payments.size(); ++i)
            add("Pagamento " + std::to_string(i + 1) + " do último cupom",
                paymentText(memory, memory.last->payments[i]), 1);
    } else {
        add("Último cupom", "nenhum");
    }
    // Counted in a pass of their own because the heading with the total comes before its details.
    std::size_t rates = 0, forms = 0;
    // Slot 0 is passed over, and a rate of zero counts as not loaded. Each comparison adds 0 or 1.
    for (int i = 1; i <= vprinter::kMaxTaxIndex; ++i)
        rates += memory.taxRates[static_cast<std::size_t>(i)] != 0;
    for (int i = 1; i <= vprinter::kMaxFormIndex; ++i)
        forms += !memory.forms[static_cast<std::size_t>(i)].empty();
    add("Alíquotas", std::to_string(rates) + (rates == 1 ? " carregada" : " carregadas"));
    for (int i = 1; i <= vprinter::kMaxTaxIndex; ++i)
        if (const auto rate = memory.taxRates[static_cast<std::size_t>(i)]; rate != 0)
            add("Alíquota T" + twoDigits(i), percent(rate), 1);
    add("Formas de pagamento", std::to_string(forms) + (forms == 1 ? " carregada" : " carregadas"));
    for (int i = 1; i <= vprinter::kMaxFormIndex; ++i)
        if (const auto &name = memory.forms[static_cast<std::size_t>(i)]; !name.empty())
            add("Forma " + twoDigits(i), fiscal::cp1252::toUtf8(name), 1);
    // The printer's clock as its memory last saw it: its last document.
    add("Relógio da impressora",
        memory.lastDocument ? dateTimeText(*memory.lastDocument) + " (último documento)"
                            : "nenhum documento ainda");
    return rows;
}

}  // namespace

// Three outcomes: a missing file drops the rows, so the next good read marks nothing; an
// unreadable one keeps the old rows, marks included; a good one replaces the rows and clears the
// problem. Marks last for one good read only: reading the same text again clears them all.
void MemoryView::update(const std::string &text, bool missing)
{
    if (missing) {
        m_rows.clear();
        m_problem = "Sem arquivo de estado: a impressora ainda não guardou sua memória.";
        return;
    }
    std::string problem;
    const auto memory = vprinter::parseMemory(text, problem);
    if (!memory) {
        m_problem = problem.empty() ? "o arquivo de estado não pode ser lido" : problem;
        return;
    }
    std::vector<MemoryRow> rows = rowsOf(*memory);
    // Marked against the last good read; a first read marks nothing.
    if (!m_rows.empty()) {
        // Points at the strings inside m_rows instead of copying them, so m_rows must stay
        // untouched until the loop below is done.
        std::map<std::string, const std::string *> before;
        for (const MemoryRow &row : m_rows)
            before.emplace(row.label, &row.value);
        for (MemoryRow &row : rows) {
            const auto found = before.find(row.label);
            // A label not there before counts as changed: when a third item is sold, "Item 3" is
            // marked. A row that has gone leaves no mark.
            row.changed = found == before.end() || *found->second != row.value;
        }
    }
    m_rows = std::move(rows);
    m_problem.clear();
}

}  // namespace impressora
