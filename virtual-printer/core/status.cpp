/*
 * Gathers what can be told of a printer into one PrinterStatus and words it as text or as JSON.
 * readStatus does the reading: tape and journal through a Session, then the state file and the
 * control files whole. A state or control file that cannot be read does not stop it; the reason
 * goes into `problems` and the rest is still filled in. statusText and statusJson open no files,
 * so both show the same facts.
 */
#include "status.h"

#include "controllines.h"

#include "clock.h"
#include "cp1252.h"
#include "json.h"
#include "memoryfile.h"
#include "session.h"

namespace vpcli {
namespace {

using vprinter::ControlLineStatus;
using vprinter::FiscalMemory;
using vprinter::LineState;

std::optional<std::string> dateOf(const std::optional<vprinter::Date> &date)
{
    return date ? std::optional(vprinter::isoDate(*date)) : std::nullopt;
}

// Writes a whole array as one value, so the caller must have written its key just before.
void payments(JsonWriter &json, const std::vector<vprinter::PaymentLine> &lines)
{
    json.beginArray();
    for (const vprinter::PaymentLine &line : lines)
        json.beginObject()
            .key("form").value(line.formIndex)
            .key("amount").value(std::int64_t{line.amount})
            .key("linkable").value(line.linkable)
            .endObject();
    json.endArray();
}

// Serial, form names and item codes are converted from Windows-1252 here, not left to jsonString,
// which keeps any bytes that happen to be valid UTF-8. The bytes C3 A9 are two characters in
// Windows-1252 but would pass there as one.
void memoryJson(JsonWriter &json, const FiscalMemory &m)
{
    json.beginObject()
        .key("serial").value(fiscal::cp1252::toUtf8(m.serial))
        .key("coo").value(m.coo)
        .key("coupons").value(m.coupons)
        .key("linked-receipts").value(m.linkedReceipts)
        .key("reductions").value(m.reductions)
        .key("reduction-limit").value(m.reductionLimit)
        .key("restarts").value(m.restarts)
        .key("grand-total").value(std::int64_t{m.grandTotal})
        .key("day-open").optional(dateOf(m.dayOpen))
        .key("day-gross").value(std::int64_t{m.dayGross})
        .key("day-coupons").value(m.couponsToday)
        .key("day-cancelled").value(m.cancelledToday)
        .key("last-reduction-day").optional(dateOf(m.lastReductionDay))
        .key("last-document").optional(m.lastDocument ? std::optional(vprinter::isoDateTime(*m.lastDocument))
                                                   : std::nullopt);
    json.key("rates").beginArray();
    // Indexes run from 1 to kMaxTaxIndex inclusive, and slot 0 is not reported. Zero rates are
    // left out, so the array's positions are not the indexes: rates in slots 1 and 3 give two
    // objects, with "index" 1 and 3.
    for (int i = 1; i <= vprinter::kMaxTaxIndex; ++i)
        if (const auto rate = m.taxRates[std::size_t(i)]; rate != 0)
            json.beginObject().key("index").value(i).key("hundredths").value(std::int64_t{rate}).endObject();
    json.endArray();
    json.key("forms").beginArray();
    // As with the rates, unnamed forms are skipped and "index" keeps the slot.
    for (int i = 1; i <= vprinter::kMaxFormIndex; ++i)
        if (const auto &name = m.forms[std::size_t(i)]; !name.empty())
            json.beginObject().key("index").value(i).key("name").value(fiscal::cp1252::toUtf8(name)).endObject();
    json.endArray();
    json.key("document").value(vprinter::documentName(m.document));
    json.key("items").beginArray();
    for (const vprinter::ItemLine &item : m.items)
        json.beginObject()
            .key("code").value(fiscal::cp1252::toUtf8(item.code))
            .key("total").value(std::int64_t{item.total})
            .key("discount").value(std::int64_t{item.discount})
            .key("cancelled").value(item.cancelled)
            .endObject();
    json.endArray();
    json.key("subtotal-adjust").value(std::int64_t{m.subtotalAdjust});
    json.key("paid").value(std::int64_t{m.paid});
    json.key("payments");
    payments(json, m.payments);
    json.key("last-coupon");
    // The object is left open after its "payments" key, for payments() to supply the value before
    // endObject().
    if (m.last) {
        json.beginObject()
            .key("coo").value(m.last->coo)
            .key("total").value(std::int64_t{m.last->total})
            .key("cancelled").value(m.last->cancelled)
            .key("payments");
        payments(json, m.last->payments);
        json.endObject();
    } else {
        json.null();
    }
    json.endObject();
}

}  // namespace

// `seen` starts as whether there is any status text and stays true only while every line counts as
// read, so one unread line makes it false for all. A status text with no control lines gives true
// and an empty list.
std::vector<ControlLineStatus> controlLines(const std::string &controlText,
                                            const std::string &statusText, bool &seen)
{
    std::vector<ControlLineStatus> lines;
    seen = !statusText.empty();
    for (impressora::ControlLineState &state : impressora::controlLineStates(controlText, statusText)) {
        seen = seen && state.read;
        lines.push_back(std::move(state.status));
    }
    return lines;
}

PrinterStatus readStatus(const impressora::PrinterFiles &files)
{
    PrinterStatus status;
    status.files = files;
    impressora::Session view(files);
    // One refresh may leave more to take in; stopping at the first could count too few documents
    // and calls.
    while (view.refresh().more) {
    }
    const impressora::Tape &tape = view.tape();
    status.documents = tape.documentCount();
    // The count is unsigned, so taking 1 from an empty tape's 0 would wrap to a huge index.
    // Documents are indexed from 0 and numbered from 1: of three, document(2) is fetched and its
    // number is 3.
    if (status.documents > 0) {
        const impressora::Document document = tape.document(status.documents - 1);
        LastDocument last{status.documents, document.title, {}};
        // The lines are copied into strings of their own, because the session that holds the tape
        // ends with this function.
        for (std::size_t i = 0; i < document.lineCount; ++i)
            last.lines.emplace_back(tape.line(document.firstLine + i));
        status.last = std::move(last);
    }
    status.running = view.calls().runningCount();
    // The journal's count includes calls still running, so they are taken off: 10 counted with 1
    // running gives 9 calls and 1 running.
    status.calls = view.calls().count() - status.running;

    std::string text, error;
    switch (readWhole(files.state, text, error)) {
    // No state file is a new printer, not a problem: memoryMissing keeps its default of true and
    // the exit status stays 0 on this account.
    case Read::Missing:
        break;
    case Read::Failed:
        status.memoryMissing = false;
        status.memoryProblem = error;
        status.problems.push_back(error);
        break;
    case Read::Got:
        status.memoryMissing = false;
        // The parser puts its reason straight into memoryProblem. The fallback below covers a
        // failure without one, so that the report does not break off after the colon.
        status.memory = vprinter::parseMemory(text, status.memoryProblem);
        if (!status.memory) {
            if (status.memoryProblem.empty())
                status.memoryProblem = "the state file cannot be read";
            status.problems.push_back("\"" + files.state + "\": " + status.memoryProblem);
        }
        break;
    }
    // These rows come from the session, not from the text parsed above; statusText shows them only
    // when that parse gave a memory.
    status.memoryRows = view.memory().rows();

    // Without a control file the conditions stay empty and conditionsSeen stays false.
    if (!files.control.empty()) {
        status.controlStatus = vprinter::controlStatusPath(files.control);
        std::string control, printer;
        // A missing file is no problem here: its string stays empty, which controlLines takes as
        // no lines, or as a printer that has told nothing yet. After a failed read it runs on the
        // empty string too, and the reason is already noted.
        if (readWhole(files.control, control, error) == Read::Failed)
            status.problems.push_back(error);
        if (readWhole(status.controlStatus, printer, error) == Read::Failed)
            status.problems.push_back(error);
        status.conditions = controlLines(control, printer, status.conditionsSeen);
    }
    return status;
}

std::string statusText(const PrinterStatus &status)
{
    std::string out = "Printer: " + status.files.name + "\n";
    out += "Fiscal memory:";
    if (status.memoryMissing)
        out += " none yet (a new printer)\n";
    else if (!status.memory)
        out += " cannot be read: " + status.memoryProblem + "\n";
    else {
        out += "\n";
        // Two spaces, and two more for each level: depth 0 is indented by 2, depth 2 by 6.
        for (const impressora::MemoryRow &row : status.memoryRows)
            out += std::string(2 + 2 * std::size_t(row.depth), ' ') + row.label + ": " + row.value + "\n";
    }
    out += "Conditions:";
    if (status.conditions.empty())
        out += " none\n";
    else {
        out += status.conditionsSeen ? "\n" : " (not read by the printer yet)\n";
        for (const ControlLineStatus &line : status.conditions) {
            out += "  line " + std::to_string(line.line) + ", " + vprinter::lineStateName(line.state) + ": " + line.text;
            if (!line.problem.empty())
                out += " (" + line.problem + ")";
            out += "\n";
        }
    }
    // The running calls are besides the first number, not among them: "9 (1 running)" means ten
    // begun.
    out += "Calls: " + std::to_string(status.calls);
    if (status.running > 0)
        out += " (" + std::to_string(status.running) + " running)";
    out += "\nDocuments: " + std::to_string(status.documents) + "\n";
    if (status.last) {
        out += "Last document, " + std::to_string(status.last->number) + ": " + status.last->title + "\n";
        for (const std::string &line : status.last->lines)
            out += "  | " + line + "\n";
    }
    for (const std::string &problem : status.problems)
        out += "Problem: " + problem + "\n";
    return out;
}

std::string statusJson(const PrinterStatus &status)
{
    JsonWriter json;
    json.beginObject();
    json.key("format").value("virtual-printer-status 1");
    const impressora::PrinterFiles &files = status.files;
    // An empty path means the printer does not keep that file, and is written as null instead of
    // "".
    auto path = [](const std::string &path) { return path.empty() ? std::nullopt : std::optional(path); };
    json.key("printer").beginObject()
        .key("name").value(files.name)
        .key("tape").optional(path(files.tape))
        .key("journal").optional(path(files.journal))
        .key("state").optional(path(files.state))
        .key("control").optional(path(files.control))
        .key("control-status").optional(path(status.controlStatus))
        .endObject();
    json.key("memory");
    if (status.memory)
        memoryJson(json, *status.memory);
    else
        json.null();
    // "memory" is null both for a new printer and for an unreadable file. This member tells them
    // apart: null for the new printer, the reason for the unreadable file.
    json.key("memory-problem").optional(status.memory || status.memoryMissing
                                         ? std::nullopt : std::optional(status.memoryProblem));
    json.key("conditions-seen").value(status.conditionsSeen);
    json.key("conditions").beginArray();
    for (const ControlLineStatus &line : status.conditions)
        json.beginObject()
            .key("line").value(line.line)
            .key("state").optional(vprinter::lineStateName(line.state))
            .key("text").value(line.text)
            .key("problem").optional(line.problem.empty() ? std::nullopt : std::optional(line.problem))
            .endObject();
    json.endArray();
    // The cast is needed: a std::size_t converts equally well to the writer's int64, int and bool
    // overloads, so the call would be ambiguous. Parentheses are used because braces reject
    // narrowing from unsigned.
    json.key("calls").value(std::int64_t(status.calls));
    json.key("running").value(std::int64_t(status.running));
    json.key("tape").beginObject();
    json.key("documents").value(std::int64_t(status.documents));
    json.key("last");
    if (status.last) {
        json.beginObject()
            .key("number").value(std::int64_t(status.last->number))
            .key("title").value(status.last->title)
            .key("lines").beginArray();
        for (const std::string &line : status.last->lines)
            json.value(line);
        json.endArray().endObject();
    } else {
        json.null();
    }
    json.endObject();
    json.key("problems").beginArray();
    for (const std::string &problem : status.problems)
        json.value(problem);
    json.endArray();
    json.endObject();
    return json.text() + "\n";
}

}  // namespace vpcli
