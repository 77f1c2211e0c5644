/*
 * Builds JSON by appending to one string, with no tree and no check of the nesting. Beginning a
 * container and writing a key, a value or null go through separate() first, which decides from
 * m_afterKey and the top of m_first whether a comma is due. The caller must pair the begins with
 * the ends and follow a key with one value.
 */
#include "json.h"

#include <cstdio>

#include "cp1252.h"
#include "utf8.h"

namespace vpcli {

std::string jsonString(std::string_view text)
{
    // Text that is not UTF-8 is taken as Windows-1252, as the programs read such files.
    const std::string valid = fiscal::text::isUtf8(text) ? std::string(text) : fiscal::cp1252::toUtf8(text);
    std::string out = "\"";
    for (const char c : valid) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::separate()
{
    // The key has already written any comma and cleared the container's flag, so its value adds
    // nothing. In {"a":1,"b":2} the comma comes from key b.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_first.empty()) {
        if (!m_first.back())
            m_text += ',';
        m_first.back() = false;
    }
}

JsonWriter &JsonWriter::beginObject()
{
    separate();
    m_text += '{';
    m_first.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    m_text += '}';
    // The enclosing container's flag was cleared when this one began, so the next sibling gets its
    // comma. Without a matching begin there is nothing to pop, which is undefined behaviour.
    m_first.pop_back();
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    separate();
    m_text += '[';
    m_first.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    m_text += ']';
    m_first.pop_back();
    return *this;
}

JsonWriter &JsonWriter::key(std::string_view name)
{
    separate();
    m_text += jsonString(name);
    m_text += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::value(std::string_view text)
{
    separate();
    m_text += jsonString(text);
    return *this;
}

JsonWriter &JsonWriter::value(std::int64_t number)
{
    separate();
    m_text += std::to_string(number);
    return *this;
}

JsonWriter &JsonWriter::value(bool truth)
{
    separate();
    m_text += truth ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::null()
{
    separate();
    m_text += "null";
    return *this;
}

JsonWriter &JsonWriter::optional(const std::optional<std::string> &text)
{
    return text ? value(std::string_view(*text)) : null();
}

}  // namespace vpcli
