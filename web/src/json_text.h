// A small JSON writer for what the page reads: objects, arrays, numbers,
// strings. Commas are placed by the writer; the caller opens and closes.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Builds the text in text_, one piece at a time; first_ and after_key_ decide whether the next
// item needs a comma. The caller must balance each begin with an end and call key before each
// member of an object, and nothing here checks this.
class JsonText {
  public:
    JsonText& begin_object() { return open('{'); }
    JsonText& end_object() { return close('}'); }
    JsonText& begin_array() { return open('['); }
    JsonText& end_array() { return close(']'); }

    // The next value is this member of the open object.
    JsonText& key(std::string_view name) {
        separate();
        quote(name);
        text_ += ':';
        // The member's value that follows must not get a comma, so separate is told to skip once.
        after_key_ = true;
        return *this;
    }
    JsonText& value(std::string_view text) {
        separate();
        quote(text);
        return *this;
    }
    JsonText& value(const char* text) { return value(std::string_view(text)); }
    JsonText& value(const std::string& text) { return value(std::string_view(text)); }
    JsonText& value(bool flag) {
        separate();
        text_ += flag ? "true" : "false";
        return *this;
    }
    JsonText& value(int64_t number) {
        separate();
        text_ += std::to_string(number);
        return *this;
    }
    JsonText& value(int32_t number) { return value(static_cast<int64_t>(number)); }
    // Widening to int64_t keeps values above INT32_MAX from printing as negative numbers.
    JsonText& value(uint32_t number) { return value(static_cast<int64_t>(number)); }
    // NaN and the infinities have no JSON form: they go as strings.
    JsonText& value(double number) {
        // A reader therefore gets the string "nan" where a number was expected.
        if (std::isnan(number))
            return value("nan");
        if (std::isinf(number))
            return value(number < 0 ? "-inf" : "inf");
        separate();
        char buffer[32];
        // Seventeen significant digits let a double read back to the same value; 0.1 is written as
        // 0.10000000000000001.
        std::snprintf(buffer, sizeof buffer, "%.17g", number);
        text_ += buffer;
        return *this;
    }

    const std::string& str() const { return text_; }

  private:
    JsonText& open(char bracket) {
        separate();
        text_ += bracket;
        // After an opening bracket the first item needs no comma.
        first_ = true;
        return *this;
    }
    JsonText& close(char bracket) {
        text_ += bracket;
        // After a close, the container counts as an item of its parent, so the parent's next item
        // gets a comma.
        first_ = false;
        return *this;
    }
    void separate() {
        // A value right after a key never gets a comma; first_ was already cleared by the key's
        // own separate.
        if (after_key_) {
            after_key_ = false;
            return;
        }
        if (!first_)
            text_ += ',';
        first_ = false;
    }
    void quote(std::string_view raw) {
        text_ += '"';
        for (unsigned char c : raw) {
            switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\n':
                text_ += "\\n";
                break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    text_ += escape;
                } else if (c >= 0x80) {
                    // Texts are Latin-1 (the gauges' windows, German messages).
                    text_ += static_cast<char>(0xC0 | (c >> 6));
                    // For example, Latin-1 0xE9 becomes 0xC3 0xA9, and read_json copies those two
                    // bytes back unchanged rather than returning to Latin-1.
                    text_ += static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    text_ += static_cast<char>(c);
                }
            }
        }
        text_ += '"';
    }

    std::string text_;
    bool first_ = true;
    bool after_key_ = false;
};
