/*
 * Turns a FiscalMemory into key=value text and back, driven by one table, kKeys, which pairs a
 * write function with a read function for each key. formatMemory walks the table in order, while
 * parseMemory takes the lines as they come, looks each key up by name and lets a LineReader check
 * the values and word the error. Once the lines are read, parseMemory looks for missing keys and
 * for values that contradict each other. The first problem ends the parse, and the half-filled
 * memory is dropped.
 */
#include "memoryfile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <set>
#include <vector>

namespace vprinter {
namespace {

constexpr std::int64_t kMaxCount = 999'999;
// Eighteen nines still fit std::int64_t, which ends near 9.2e18.
constexpr std::int64_t kMaxTotal = 999'999'999'999'999'999;

// Spaces are escaped too, because fields splits a value on them: the name "A 5%" becomes A%205%25.
std::string encoded(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // Where char is signed, a byte such as 0xE9 would be negative and print as FFFFFFE9, which
        // the four-byte buffer would cut to %FF.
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

// Undoes encoded, giving nullopt when a '%' is not followed by two hex digits. Other bytes pass
// through as they are, even those that encoded would have escaped.
std::optional<std::string> decoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // For "%41" the test is 2 >= 3 and decoding goes on; for "%4" it is 2 >= 2, and the text
        // is refused before from_chars could read past its end.
        if (i + 2 >= text.size())
            return std::nullopt;
        const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // from_chars stops at the first character that is no hex digit, so "%4G" gives 4 without
        // an error; only the end pointer shows that a digit is missing.
        if (error != std::errc{} || end != text.data() + i + 3)
            return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

std::string date(const std::optional<Date> &value) { return value ? isoDate(*value) : "-"; }

// Two spaces in a row give an empty field between them, which then upsets the count in arity. The
// views point into `text`, so its characters must outlive the result.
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

    // Returns false every time, so a check can end in it: `value >= 1 || read.fail("index 0")`
    // both refuses the value and records why.
    bool fail(const std::string &what)
    {
        if (m_problem.empty())
            m_problem = "line " + std::to_string(m_line) + ": " + std::string(m_key) + " " + what;
        return false;
    }

    // Both bounds are inclusive. from_chars reports a number too big for 64 bits as an error
    // instead of wrapping, and the end test refuses "12x". On failure `value` may already hold a
    // number that is out of range.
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

    // Parses into a 64-bit local, so `value` changes only once the number is known to lie in
    // 0..high. `high` must fit T, or the cast would alter the number.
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

    // Reads what date writes: "-" clears the value and counts as success, so an unset day is not
    // an error.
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

    // The limit applies to the decoded text, so %E3 counts as one byte and not three.
    bool text(std::string_view field, std::size_t maxBytes, std::string &value)
    {
        auto plain = decoded(field);
        if (!plain || plain->empty() || plain->size() > maxBytes)
            return fail("text \"" + std::string(field) + "\" is not 1 to " +
                        std::to_string(maxBytes) + " characters");
        value = std::move(*plain);
        return true;
    }

    // Belongs first in a chain of checks: callers index `parts` right after it, and && keeps them
    // from doing so when the count is wrong.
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

// Plain ranges rather than isalnum, so the locale cannot let accented letters in.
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

// "01 980 1" gives form 1, 980 cents, linkable. count lets 0 through, so that index 0 gets a
// message of its own. On failure `line` may be partly filled.
bool payment(LineReader &read, std::string_view value, PaymentLine &line)
{
    const auto parts = fields(value);
    return read.arity(parts, 3) && read.count(parts[0], kMaxFormIndex, line.formIndex) &&
           (line.formIndex >= 1 || read.fail("form index 0")) &&
           read.number(parts[1], 1, kItemLimit, line.amount) && read.flag(parts[2], line.linkable);
}

std::string num(std::int64_t n) { return std::to_string(n); }

// Pads to two digits, 3 becoming "03"; LineReader::count takes the leading zero back without
// trouble.
std::string indexed(int index, const std::string &rest)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", index);
    return std::string(text) + " " + rest;
}

std::string paymentText(const PaymentLine &p)
{
    return indexed(p.formIndex, num(p.amount) + " " + (p.linkable ? "1" : "0"));
}

// A rate's or a form's line: its index 1..`high`, then one value.
bool tableIndex(LineReader &read, const std::vector<std::string_view> &parts, int high,
                std::size_t &index)
{
    int value = 0;
    if (!(read.arity(parts, 2) && read.count(parts[0], high, value) &&
          (value >= 1 || read.fail("index 0"))))
        return false;
    index = static_cast<std::size_t>(value);
    return true;
}

using Values = std::vector<std::string>;

// One key of the file: how its lines are written from the memory and how
// one of them is read back into it. The table's order is the file's.
struct Key {
    std::string_view name;
    // When false, a second line with this key is refused, and so is a file without one unless the
    // key is optional.
    bool repeats;
    void (*write)(const FiscalMemory &m, Values &values);  // one line per value
    // False means the line was refused and the problem recorded; `m` may be partly changed by
    // then.
    bool (*read)(LineReader &read, std::string_view value, FiscalMemory &m);
    bool optional = false;  // a file written before the key came has the default
};

// The field and its limit are template arguments because the lambdas must capture nothing: only
// then do they convert to the plain function pointers in Key.
template <auto field, std::int64_t high>
constexpr Key countKey(std::string_view name)
{
    return {name, false, [](const FiscalMemory &m, Values &v) { v.push_back(num(m.*field)); },
            [](LineReader &read, std::string_view value, FiscalMemory &m) {
                return read.count(value, high, m.*field);
            }};
}

// Has a low bound of its own because subtotal-adjust may be negative. number writes straight into
// the field, which must therefore be a std::int64_t.
template <auto field, std::int64_t low, std::int64_t high>
constexpr Key amountKey(std::string_view name)
{
    return {name, false, [](const FiscalMemory &m, Values &v) { v.push_back(num(m.*field)); },
            [](LineReader &read, std::string_view value, FiscalMemory &m) {
                return read.number(value, low, high, m.*field);
            }};
}

// An unset day is written as "-" instead of being left out, so the key is present either way.
template <auto field>
constexpr Key dateKey(std::string_view name)
{
    return {name, false, [](const FiscalMemory &m, Values &v) { v.push_back(date(m.*field)); },
            [](LineReader &read, std::string_view value, FiscalMemory &m) {
                return read.day(value, m.*field);
            }};
}

// The write function of a key that does not repeat pushes exactly one value, even if it is 0 or
// "-", because parseMemory refuses a file lacking a required key. last-coupon must stay ahead of
// last-payment: reading a payment line needs m.last to be set already.
const Key kKeys[] = {
    {"serial", false, [](const FiscalMemory &m, Values &v) { v.push_back(m.serial); },
     [](LineReader &read, std::string_view value, FiscalMemory &m) {
         // Stored before it is checked; a refused serial goes no further, since parseMemory then
         // drops `m`.
         m.serial = std::string(value);
         return isSerial(value) ||
                read.fail("\"" + std::string(value) + "\" is not 1 to 20 letters, digits or '-'");
     }},
    countKey<&FiscalMemory::coo, kMaxCount>("coo"),
    countKey<&FiscalMemory::coupons, kMaxCount>("coupons"),
    countKey<&FiscalMemory::linkedReceipts, kMaxCount>("linked-receipts"),
    countKey<&FiscalMemory::reductions, kMaxReductionLimit>("reductions"),
    {"reduction-limit", false,
     [](const FiscalMemory &m, Values &v) { v.push_back(num(m.reductionLimit)); },
     [](LineReader &read, std::string_view value, FiscalMemory &m) {
         std::int64_t limit = 0;
         // The lower bound is 1, where countKey would accept 0.
         if (!read.number(value, 1, kMaxReductionLimit, limit))
             return false;
         m.reductionLimit = static_cast<int>(limit);
         return true;
     },
     true},
    countKey<&FiscalMemory::restarts, kMaxCount>("restarts"),
    amountKey<&FiscalMemory::grandTotal, 0, kMaxTotal>("grand-total"),
    dateKey<&FiscalMemory::dayOpen>("day-open"),
    amountKey<&FiscalMemory::dayGross, 0, kMaxTotal>("day-gross"),
    countKey<&FiscalMemory::couponsToday, kMaxCount>("day-coupons"),
    countKey<&FiscalMemory::cancelledToday, kMaxCount>("day-cancelled"),
    dateKey<&FiscalMemory::lastReductionDay>("last-reduction-day"),
    {"last-document", false,
     [](const FiscalMemory &m, Values &v) {
         v.push_back(m.lastDocument ? isoDateTime(*m.lastDocument) : "-");
     },
     [](LineReader &read, std::string_view value, FiscalMemory &m) {
         return read.moment(value, m.lastDocument);
     }},
    {"rate", true,
     [](const FiscalMemory &m, Values &v) {
         // Slot 0 is not used, and a rate of 0 means none is loaded, so it gets no line. 1200 in
         // slot 1 is written as "01 1200", which is 12.00 %.
         for (int i = 1; i <= kMaxTaxIndex; ++i)
             if (const auto rate = m.taxRates[static_cast<std::size_t>(i)]; rate != 0)
                 v.push_back(indexed(i, num(rate)));
     },
     [](LineReader &read, std::string_view value, FiscalMemory &m) {
         const auto parts = fields(value);
         std::size_t index = 0;
         // tableIndex has to pass first: it proves that parts[1] exists and that `index` lies
         // inside the table.
         return tableIndex(read, parts, kMaxTaxIndex, index) &&
                read.number(parts[1], 1, 9999, m.taxRates[index]);
     }},
    {"form", true,
     [](const FiscalMemory &m, Values &v) {
         // An empty name marks a slot with no form. It is skipped, as LineReader::text would
         // refuse it on the way back.
         for (int i = 1; i <= kMaxFormIndex; ++i)
             if (const auto &form = m.forms[static_cast<std::size_t>(i)]; !form.empty())
                 v.push_back(indexed(i, encoded(form)));
     },
     [](LineReader &read, std::string_view value, FiscalMemory &m) {
         const auto parts = fields(value);
         std::size_t index = 0;
         return tableIndex(read, parts, kMaxFormIndex, index) &&
                read.text(parts[1], 16, m.forms[index]);
     }},
    {"document", false,
     [](const FiscalMemory &m, Values &v) { v.push_back(documentName(m.document)); },
     [](LineReader &read, std::string_view value, FiscalMemory &m) {
         // Compares with the words documentName writes, so both directions agree. A new state
         // needs a place in this list as well as a word there.
         for (DocState state : {DocState::NoDocument, DocState::CouponOpen, DocState::ItemSold,
                                DocState::Paying, DocState::Paid, DocState::LinkedReceiptOpen})
             if (value == documentName(state)) {
                 m.document = state;
                 return true;
             }
         return read.fail("\"" + std::string(value) + "\" is not a document state");
     }},
    {"item", true,
     [](const FiscalMemory &m, Values &v) {
         // Cancelled items are written too, with their flag, so the others keep their positions in
         // the list.
         for (const ItemLine &item : m.items)
             v.push_back(encoded(item.code) + " " + num(item.total) + " " + num(item.discount) +
                         " " + (item.cancelled ? "1" : "0"));
     },
     [](LineReader &read, std::string_view value, FiscalMemory &m) {
         const auto parts = fields(value);
         ItemLine item;
         // The total must be read before the discount, whose upper bound comes from it: with a
         // total of 100 the discount may be 0 to 99.
         const bool good = read.arity(parts, 4) && read.text(parts[0], 14, item.code) &&
                           read.number(parts[1], 1, kItemLimit, item.total) &&
                           read.number(parts[2], 0, item.total - 1, item.discount) &&
                           read.flag(parts[3], item.cancelled) &&
                           (m.items.size() < 999 || read.fail("more than 999 items"));
         // A refused item is added as well, but the false result makes parseMemory discard the
         // whole memory.
         m.items.push_back(item);
         return good;
     }},
    amountKey<&FiscalMemory::subtotalAdjust, -kItemLimit, kItemLimit>("subtotal-adjust"),
    amountKey<&FiscalMemory::paid, 0, kMaxTotal>("paid"),
    {"payment", true,
     [](const FiscalMemory &m, Values &v) {
         for (const PaymentLine &p : m.payments)
             v.push_back(paymentText(p));
     },
     [](LineReader &read, std::string_view value, FiscalMemory &m) {
         PaymentLine line;
         const bool good = payment(read, value, line);
         m.payments.push_back(line);
         return good;
     }},
    {"last-coupon", false,
     [](const FiscalMemory &m, Values &v) {
         v.push_back(m.last ? num(m.last->coo) + " " + num(m.last->total) + " " +
                                  (m.last->cancelled ? "1" : "0")
                            : "-");
     },
     [](LineReader &read, std::string_view value, FiscalMemory &m) {
         if (value == "-")
             return true;
         const auto parts = fields(value);
         LastCoupon last;
         // The payments are not on this line; the last-payment lines that follow append them to
         // m.last.
         const bool good = read.arity(parts, 3) && read.count(parts[0], kMaxCount, last.coo) &&
                           read.number(parts[1], 0, kMaxTotal, last.total) &&
                           read.flag(parts[2], last.cancelled);
         m.last = last;
         return good;
     }},
    {"last-payment", true,
     [](const FiscalMemory &m, Values &v) {
         if (m.last)
             for (const PaymentLine &p : m.last->payments)
                 v.push_back(paymentText(p));
     },
     [](LineReader &read, std::string_view value, FiscalMemory &m) {
         PaymentLine line;
         // Returns before m.last is touched, so a bad line is reported for its own fault even when
         // no last coupon has been read.
         if (!payment(read, value, line))
             return false;
         if (!m.last)
             return read.fail("comes before a last-coupon line");
         m.last->payments.push_back(line);
         return true;
     }},
};

// The pointer leads into kKeys and stays valid for the table's lifetime; an unknown name gives
// nullptr.
const Key *keyNamed(std::string_view name)
{
    const auto *found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                     [&](const Key &key) { return key.name == name; });
    return found == std::end(kKeys) ? nullptr : found;
}

// An open linked receipt does not count as a coupon, so parseMemory accepts no items or payments
// recorded under it.
bool inCoupon(DocState state)
{
    return state == DocState::CouponOpen || state == DocState::ItemSold ||
           state == DocState::Paying || state == DocState::Paid;
}

}  // namespace

// The words are part of the file format: changing one makes files that hold the old word
// unreadable. LinkedReceiptOpen leaves the switch for the final return.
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

// A repeating key with nothing to store leaves no line at all. The order comes from the table
// alone, so equal memories give equal text.
std::string formatMemory(const FiscalMemory &m)
{
    std::string out(kStateHeader);
    out += '\n';
    for (const Key &key : kKeys) {
        Values values;
        key.write(m, values);
        for (const std::string &value : values) {
            out += key.name;
            out += '=';
            out += value;
            out += '\n';
        }
    }
    out += "end\n";
    return out;
}

std::optional<FiscalMemory> parseMemory(std::string_view text, std::string &problem)
{
    // Needed because LineReader::fail keeps a message that is already there: old text from the
    // caller would hide the real problem.
    problem.clear();
    if (text.empty()) {
        problem = "the file is empty";
        return std::nullopt;
    }
    std::vector<std::string_view> lines;
    bool ended = false;
    // A newline at the very end adds no empty line, and a last line without one is still taken, so
    // the file may end in "end" with or without it.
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
    // lines[0] exists because the text is not empty; even a lone newline gives one empty line. The
    // whole line must match, so a version 2 header lands in the unknown version message.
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
    // Holds only the keys that may not repeat, as views of the names in kKeys.
    std::set<std::string_view> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t lineNumber = i + 1;
        const std::string_view line = lines[i];
        if (ended) {
            problem = "line " + std::to_string(lineNumber) + ": text after the end line";
            return std::nullopt;
        }
        if (line == "end") {
            ended = true;
            continue;
        }
        // Splits at the first '=' only, as encoded leaves that character alone: "form=03 A=B"
        // gives the key form and the value "03 A=B".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            problem = "line " + std::to_string(lineNumber) + ": \"" + std::string(line) +
                      "\" is not key=value";
            return std::nullopt;
        }
        const std::string_view name = line.substr(0, equals);
        LineReader read(lineNumber, name, problem);
        const Key *key = keyNamed(name);
        if (key == nullptr) {
            problem = "line " + std::to_string(lineNumber) + ": unknown key \"" +
                      std::string(name) + "\"";
            return std::nullopt;
        }
        // `repeats` is tested first, so item or payment lines are never entered in `seen` and may
        // come any number of times.
        if (!key->repeats && !seen.insert(key->name).second) {
            read.fail("appears twice");
            return std::nullopt;
        }
        // The read function has already put its reason in `problem`.
        if (!key->read(read, line.substr(equals + 1), m))
            return std::nullopt;
    }
    if (!ended) {
        problem = "cut short after line " + std::to_string(lines.size()) + " (no end line)";
        return std::nullopt;
    }
    // The first missing key in alphabetical order is named.
    std::set<std::string_view> missing;
    for (const Key &key : kKeys)
        if (!key.repeats && !key.optional && !seen.count(key.name))
            missing.insert(key.name);
    if (!missing.empty()) {
        problem = "the key \"" + std::string(*missing.begin()) + "\" is missing";
        return std::nullopt;
    }
    // Compared only when the file states a limit. Equal numbers pass, so a memory that has used up
    // its reductions still loads: 5 of 5 is accepted, 6 of 5 is not.
    if (seen.count("reduction-limit") && m.reductions > m.reductionLimit) {
        problem = "reductions=" + num(m.reductions) + " is more than reduction-limit=" +
                  num(m.reductionLimit);
        return std::nullopt;
    }
    const bool document = inCoupon(m.document);
    // These fields describe a coupon in progress, so under "none" and "linked-receipt-open" the
    // lists must be empty and both amounts 0.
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
