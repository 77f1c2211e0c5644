#include "memoryfile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace vprinter {
namespace {

constexpr std::int64_t kMaxCount = 999'999;
constexpr std::int64_t kMaxTotal = 999'999'999'999'999'999;

std::string encoded(std::string_view text)
{
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte > '~' || byte == '%') {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> decoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        if (i + 2 >= text.size())
            return std::nullopt;
        const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        if (error != std::errc{} || end != text.data() + i + 3)
            return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

std::string date(const std::optional<Date> &value) { return value ? isoDate(*value) : "-"; }

const char *documentName(DocState state)
{
    switch (state) {
    case DocState::NoDocument: return "none";
    case DocState::CouponOpen: return "coupon-open";
    case DocState::ItemSold: return "item-sold";
    case DocState::Paying: return "paying";
    case DocState::Paid: return "paid";
    case DocState::LinkedReceiptOpen: break;
    }
    return "linked-receipt-open";
}

std::vector<std::string_view> fields(std::string_view text)
{
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const auto space = text.find(' ');
        out.push_back(text.substr(0, space));
        if (space == std::string_view::npos)
            break;
        text.remove_prefix(space + 1);
    }
    return out;
}

// Reads one line's values; the first problem is kept.
class LineReader {
public:
    LineReader(std::size_t line, std::string_view key, std::string &problem)
        : m_line(line), m_key(key), m_problem(problem)
    {
    }

    bool fail(const std::string &what)
    {
        if (m_problem.empty())
            m_problem = "line " + std::to_string(m_line) + ": " + std::string(m_key) + " " + what;
        return false;
    }

    bool number(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t &value)
    {
        const char *begin = text.data();
        const char *end = begin + text.size();
        const bool digits = !text.empty() && (text[0] != '+');
        const auto [at, error] = std::from_chars(begin, end, value);
        if (!digits || error != std::errc{} || at != end || value < low || value > high)
            return fail("\"" + std::string(text) + "\" is not a number from " +
                        std::to_string(low) + " to " + std::to_string(high));
        return true;
    }

    template <class T>
    bool count(std::string_view text, std::int64_t high, T &value)
    {
        std::int64_t n = 0;
        if (!number(text, 0, high, n))
            return false;
        value = static_cast<T>(n);
        return true;
    }

    bool flag(std::string_view text, bool &value)
    {
        if (text != "0" && text != "1")
            return fail("\"" + std::string(text) + "\" is not 0 or 1");
        value = text == "1";
        return true;
    }

    bool day(std::string_view text, std::optional<Date> &value)
    {
        if (text == "-") {
            value.reset();
            return true;
        }
        value = parseDate(text);
        return value ? true : fail("\"" + std::string(text) + "\" is not a date YYYY-MM-DD");
    }

    bool moment(std::string_view text, std::optional<LocalTime> &value)
    {
        if (text == "-") {
            value.reset();
            return true;
        }
        value = parseDateTime(text);
        return value ? true
                     : fail("\"" + std::string(text) + "\" is not a time YYYY-MM-DDTHH:MM:SS");
    }

    bool text(std::string_view field, std::size_t maxBytes, std::string &value)
    {
        auto plain = decoded(field);
        if (!plain || plain->empty() || plain->size() > maxBytes)
            return fail("text \"" + std::string(field) + "\" is not 1 to " +
                        std::to_string(maxBytes) + " characters");
        value = std::move(*plain);
        return true;
    }

    bool arity(const std::vector<std::string_view> &parts, std::size_t n)
    {
        if (parts.size() != n)
            return fail("needs " + std::to_string(n) + " values separated by single spaces");
        return true;
    }

private:
    std::size_t m_line;
    std::string_view m_key;
    std::string &m_problem;
};

bool isSerial(std::string_view text)
{
    if (text.empty() || text.size() > 20)
        return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-'))
            return false;
    return true;
}

bool payment(LineReader &read, std::string_view value, PaymentLine &line)
{
    const auto parts = fields(value);
    return read.arity(parts, 3) && read.count(parts[0], kMaxFormIndex, line.formIndex) &&
           (line.formIndex >= 1 || read.fail("form index 0")) &&
           read.number(parts[1], 1, kItemLimit, line.amount) && read.flag(parts[2], line.linkable);
}

bool inCoupon(DocState state)
{
    return state == DocState::CouponOpen || state == DocState::ItemSold ||
           state == DocState::Paying || state == DocState::Paid;
}

}  // namespace

std::string formatMemory(const FiscalMemory &m)
{
    std::string out(kStateHeader);
    out += '\n';
    auto put = [&](const char *key, const std::string &value) {
        out += key;
        out += '=';
        out += value;
        out += '\n';
    };
    auto num = [](std::int64_t n) { return std::to_string(n); };
    put("serial", m.serial);
    put("coo", num(m.coo));
    put("coupons", num(m.coupons));
    put("linked-receipts", num(m.linkedReceipts));
    put("reductions", num(m.reductions));
    put("restarts", num(m.restarts));
    put("grand-total", num(m.grandTotal));
    put("day-open", date(m.dayOpen));
    put("day-gross", num(m.dayGross));
    put("day-coupons", num(m.couponsToday));
    put("day-cancelled", num(m.cancelledToday));
    put("last-reduction-day", date(m.lastReductionDay));
    put("last-document", m.lastDocument ? isoDateTime(*m.lastDocument) : "-");
    char index[8];
    for (int i = 1; i <= kMaxTaxIndex; ++i)
        if (const auto rate = m.taxRates[static_cast<std::size_t>(i)]; rate != 0) {
            std::snprintf(index, sizeof index, "%02d", i);
            put("rate", std::string(index) + " " + num(rate));
        }
    for (int i = 1; i <= kMaxFormIndex; ++i)
        if (const auto &form = m.forms[static_cast<std::size_t>(i)]; !form.empty()) {
            std::snprintf(index, sizeof index, "%02d", i);
            put("form", std::string(index) + " " + encoded(form));
        }
    put("document", documentName(m.document));
    for (const ItemLine &item : m.items)
        put("item", encoded(item.code) + " " + num(item.total) + " " + num(item.discount) + " " +
                        (item.cancelled ? "1" : "0"));
    put("subtotal-adjust", num(m.subtotalAdjust));
    put("paid", num(m.paid));
    auto paymentText = [&](const PaymentLine &p) {
        std::snprintf(index, sizeof index, "%02d", p.formIndex);
        return std::string(index) + " " + num(p.amount) + " " + (p.linkable ? "1" : "0");
    };
    for (const PaymentLine &p : m.payments)
        put("payment", paymentText(p));
    if (m.last) {
        put("last-coupon",
            num(m.last->coo) + " " + num(m.last->total) + " " + (m.last->cancelled ? "1" : "0"));
        for (const PaymentLine &p : m.last->payments)
            put("last-payment", paymentText(p));
    } else {
        put("last-coupon", "-");
    }
    out += "end\n";
    return out;
}

std::optional<FiscalMemory> parseMemory(std::string_view text, std::string &problem)
{
    problem.clear();
    if (text.empty()) {
        problem = "the file is empty";
        return std::nullopt;
    }
    std::vector<std::string_view> lines;
    bool ended = false;
    for (std::string_view rest = text; !rest.empty();) {
        const auto newline = rest.find('\n');
        if (newline == std::string_view::npos) {
            lines.push_back(rest);
            break;
        }
        lines.push_back(rest.substr(0, newline));
        rest.remove_prefix(newline + 1);
    }
    constexpr std::string_view kPrefix = "virtual-fiscal-printer-state ";
    if (lines[0] != kStateHeader) {
        if (lines[0].substr(0, kPrefix.size()) == kPrefix)
            problem = "line 1: unknown version \"" + std::string(lines[0].substr(kPrefix.size())) +
                      "\" (this printer reads version 1)";
        else
            problem = "line 1: not a state file (it should start \"" + std::string(kStateHeader) +
                      "\")";
        return std::nullopt;
    }

    // A file cut short may end in half a line; say so rather than what that half looks like.
    if (std::find(lines.begin(), lines.end(), "end") == lines.end()) {
        problem = "cut short after line " + std::to_string(lines.size()) + " (no end line)";
        return std::nullopt;
    }

    FiscalMemory m;
    const std::set<std::string_view> repeatable = {"rate", "form", "item", "payment",
                                                   "last-payment"};
    const std::set<std::string_view> single = {
        "serial", "coo", "coupons", "linked-receipts", "reductions", "restarts", "grand-total",
        "day-open", "day-gross", "day-coupons", "day-cancelled", "last-reduction-day",
        "last-document", "document", "subtotal-adjust", "paid", "last-coupon"};
    std::set<std::string_view> seen;
    bool lastCouponSeen = false;
    std::size_t lineNumber = 1;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        lineNumber = i + 1;
        const std::string_view line = lines[i];
        if (ended) {
            problem = "line " + std::to_string(lineNumber) + ": text after the end line";
            return std::nullopt;
        }
        if (line == "end") {
            ended = true;
            continue;
        }
        const auto equals = line.find('=');
        const std::string_view key = line.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
        LineReader read(lineNumber, key, problem);
        if (equals == std::string_view::npos) {
            problem = "line " + std::to_string(lineNumber) + ": \"" + std::string(line) +
                      "\" is not key=value";
            return std::nullopt;
        }
        if (single.count(key)) {
            if (!seen.insert(key).second) {
                read.fail("appears twice");
                return std::nullopt;
            }
        } else if (!repeatable.count(key)) {
            problem = "line " + std::to_string(lineNumber) + ": unknown key \"" +
                      std::string(key) + "\"";
            return std::nullopt;
        }
        bool good = true;
        if (key == "serial") {
            m.serial = std::string(value);
            good = isSerial(value) || read.fail("\"" + std::string(value) +
                                                "\" is not 1 to 20 letters, digits or '-'");
        } else if (key == "coo") {
            good = read.count(value, kMaxCount, m.coo);
        } else if (key == "coupons") {
            good = read.count(value, kMaxCount, m.coupons);
        } else if (key == "linked-receipts") {
            good = read.count(value, kMaxCount, m.linkedReceipts);
        } else if (key == "reductions") {
            good = read.count(value, 9999, m.reductions);
        } else if (key == "restarts") {
            good = read.count(value, kMaxCount, m.restarts);
        } else if (key == "grand-total") {
            good = read.number(value, 0, kMaxTotal, m.grandTotal);
        } else if (key == "day-open") {
            good = read.day(value, m.dayOpen);
        } else if (key == "day-gross") {
            good = read.number(value, 0, kMaxTotal, m.dayGross);
        } else if (key == "day-coupons") {
            good = read.count(value, kMaxCount, m.couponsToday);
        } else if (key == "day-cancelled") {
            good = read.count(value, kMaxCount, m.cancelledToday);
        } else if (key == "last-reduction-day") {
            good = read.day(value, m.lastReductionDay);
        } else if (key == "last-document") {
            good = read.moment(value, m.lastDocument);
        } else if (key == "rate" || key == "form") {
            const auto parts = fields(value);
            const bool rate = key == "rate";
            int index = 0;
            good = read.arity(parts, 2) &&
                   read.count(parts[0], rate ? kMaxTaxIndex : kMaxFormIndex, index) &&
                   (index >= 1 || read.fail("index 0"));
            if (good && rate)
                good = read.number(parts[1], 1, 9999,
                                   m.taxRates[static_cast<std::size_t>(index)]);
            else if (good)
                good = read.text(parts[1], 16, m.forms[static_cast<std::size_t>(index)]);
        } else if (key == "document") {
            bool known = false;
            for (DocState state : {DocState::NoDocument, DocState::CouponOpen, DocState::ItemSold,
                                   DocState::Paying, DocState::Paid, DocState::LinkedReceiptOpen})
                if (value == documentName(state)) {
                    m.document = state;
                    known = true;
                }
            good = known || read.fail("\"" + std::string(value) + "\" is not a document state");
        } else if (key == "item") {
            const auto parts = fields(value);
            ItemLine item;
            good = read.arity(parts, 4) && read.text(parts[0], 14, item.code) &&
                   read.number(parts[1], 1, kItemLimit, item.total) &&
                   read.number(parts[2], 0, item.total - 1, item.discount) &&
                   read.flag(parts[3], item.cancelled);
            if (good && m.items.size() >= 999)
                good = read.fail("more than 999 items");
            m.items.push_back(item);
        } else if (key == "subtotal-adjust") {
            good = read.number(value, -kItemLimit, kItemLimit, m.subtotalAdjust);
        } else if (key == "paid") {
            good = read.number(value, 0, kMaxTotal, m.paid);
        } else if (key == "payment") {
            PaymentLine line;
            good = payment(read, value, line);
            m.payments.push_back(line);
        } else if (key == "last-coupon") {
            lastCouponSeen = true;
            if (value != "-") {
                const auto parts = fields(value);
                LastCoupon last;
                good = read.arity(parts, 3) && read.count(parts[0], kMaxCount, last.coo) &&
                       read.number(parts[1], 0, kMaxTotal, last.total) &&
                       read.flag(parts[2], last.cancelled);
                m.last = last;
            }
        } else if (key == "last-payment") {
            PaymentLine line;
            good = payment(read, value, line);
            if (good && (!lastCouponSeen || !m.last))
                good = read.fail("comes before a last-coupon line");
            if (good)
                m.last->payments.push_back(line);
        }
        if (!good)
            return std::nullopt;
    }
    if (!ended) {
        problem = "cut short after line " + std::to_string(lines.size()) + " (no end line)";
        return std::nullopt;
    }
    for (std::string_view key : single)
        if (!seen.count(key)) {
            problem = "the key \"" + std::string(key) + "\" is missing";
            return std::nullopt;
        }
    const bool document = inCoupon(m.document);
    if (!document && (!m.items.empty() || !m.payments.empty() || m.paid != 0 ||
                      m.subtotalAdjust != 0)) {
        problem = "items or payments recorded with no coupon open";
        return std::nullopt;
    }
    if ((document || (m.last && m.last->coo > m.coo)) && m.coo == 0) {
        problem = "a coupon recorded with coo=0";
        return std::nullopt;
    }
    return m;
}

}  // namespace vprinter
