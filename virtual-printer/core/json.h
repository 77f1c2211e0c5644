// JSON written by hand: one object, its members in the order written,
// every text escaped (UTF-8 kept; control characters, quote and backslash
// escaped; text that is not UTF-8 taken as Windows-1252).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vpcli {

std::string jsonString(std::string_view text);

class JsonWriter {
public:
    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    // Inside an object: the next value's name.
    JsonWriter &key(std::string_view name);
    JsonWriter &value(std::string_view text);
    JsonWriter &value(const char *text) { return value(std::string_view(text)); }
    JsonWriter &value(const std::string &text) { return value(std::string_view(text)); }
    JsonWriter &value(std::int64_t number);
    JsonWriter &value(int number) { return value(std::int64_t{number}); }
    JsonWriter &value(bool truth);
    JsonWriter &null();
    // A text, or null when there is none.
    JsonWriter &optional(const std::optional<std::string> &text);

    const std::string &text() const { return m_text; }

private:
    void separate();
    std::string m_text;
    std::vector<bool> m_first;  // per open object or array: nothing in it yet
    bool m_afterKey = false;
};

}  // namespace vpcli
