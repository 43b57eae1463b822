/*
 * Parses JSON text into a JsonValue tree by recursive descent, using an anonymous Reader that
 * walks the text once with a byte cursor. read checks the byte limit, parses one value and then
 * requires nothing but whitespace after it. value looks at the first character and hands off to
 * object, array, string, number or the three literal words, counting every value and the nesting
 * depth against JsonLimits. Every failure goes through fail, which keeps only the first message
 * with the cursor's byte offset, so the nested parsers just return false up the stack. read_json
 * resets the output first, so a refused text can leave a partly built tree in it.
 */
#include "web/src/json_reader.h"

#include <cstdlib>

// A linear scan over names, which runs parallel to items; if a member name appears twice, the
// first one is found.
const JsonValue* JsonValue::find(std::string_view name) const {
    if (kind != Kind::object)
        return nullptr;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return &items[i];
    }
    return nullptr;
}

namespace {

class Reader {
  public:
    Reader(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

    std::string read(JsonValue& out) {
        // The size check comes before any parsing, so an oversized text costs no work; with the
        // default 1 << 20, a 1048577-byte text is refused at once.
        if (text_.size() > limits_.max_bytes)
            return "the file is larger than " + std::to_string(limits_.max_bytes) + " bytes";
        skip_space();
        if (!value(out, 0))
            return error_;
        skip_space();
        // For example, "1 2" reads the 1, skips the space and stops at the 2, so the error names
        // byte 2.
        if (at_ < text_.size()) {
            fail("text after the end of the JSON value");
            return error_;
        }
        return {};
    }

  private:
    bool value(JsonValue& out, std::size_t depth) {
        // values_ counts every value in the whole text, containers included; with max_values
        // 100000, an array of 100000 numbers is refused, because the array itself is the first
        // count.
        if (++values_ > limits_.max_values)
            return fail("more than " + std::to_string(limits_.max_values) + " values");
        if (at_ >= text_.size())
            return fail("the text ends where a value should be");
        const char c = text_[at_];
        if (c == '{' || c == '[') {
            // depth is the number of containers already open around this one, and the top-level
            // value has depth 0; with max_depth 16, the seventeenth nested bracket is refused.
            if (depth >= limits_.max_depth)
                return fail("nested deeper than " + std::to_string(limits_.max_depth));
            return c == '{' ? object(out, depth + 1) : array(out, depth + 1);
        }
        if (c == '"') {
            out.kind = JsonValue::Kind::string;
            return string(out.text);
        }
        // word matches only the exact letters, so "trueX" passes here and then fails later, on the
        // trailing-text or separator check.
        if (word("true")) {
            out.kind = JsonValue::Kind::boolean;
            out.flag = true;
            return true;
        }
        if (word("false")) {
            out.kind = JsonValue::Kind::boolean;
            return true;
        }
        // null needs nothing set, because out is already a default value whose kind is null.
        if (word("null"))
            return true;
        // Anything else is tried as a number, so a stray character is reported as "a value should
        // be here".
        return number(out);
    }

    bool object(JsonValue& out, std::size_t depth) {
        out.kind = JsonValue::Kind::object;
        ++at_;
        skip_space();
        if (take('}'))
            return true;
        for (;;) {
            skip_space();
            std::string key;
            if (at_ >= text_.size() || text_[at_] != '"')
                return fail("a member name should be here");
            // Member names go through the same string routine, so escapes in names are decoded
            // too.
            if (!string(key))
                return false;
            skip_space();
            if (!take(':'))
                return fail("':' should follow a member name");
            skip_space();
            // The name and an empty slot are pushed before the value is parsed, so names and items
            // stay the same length even when parsing stops partway.
            out.names.push_back(std::move(key));
            out.items.emplace_back();
            // depth is passed on unchanged, because this object was already counted when value
            // opened it.
            if (!value(out.items.back(), depth))
                return false;
            skip_space();
            if (take('}'))
                return true;
            // After a comma the loop expects a quote, so a trailing comma, as in {"a":1,}, fails
            // with "a member name should be here".
            if (!take(','))
                return fail("',' or '}' should be here");
        }
    }

    bool array(JsonValue& out, std::size_t depth) {
        out.kind = JsonValue::Kind::array;
        ++at_;
        skip_space();
        if (take(']'))
            return true;
        for (;;) {
            skip_space();
            // The element is built in place in its slot; a trailing comma, as in [1,], reaches
            // value at ']' and fails in number.
            out.items.emplace_back();
            if (!value(out.items.back(), depth))
                return false;
            skip_space();
            if (take(']'))
                return true;
            if (!take(','))
                return fail("',' or ']' should be here");
        }
    }

    // Called with at_ on the opening quote. Bytes other than the quote, the backslash and controls
    // below 0x20 are copied as they are, so UTF-8 input stays UTF-8.
    bool string(std::string& out) {
        ++at_; // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("a control character inside a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the very last byte leaves the loop and gives "a string is not
            // closed".
            if (at_ >= text_.size())
                break;
            const char escape = text_[at_++];
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                out += escape;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!unicode(out))
                    return false;
                break;
            default:
                return fail("an unknown escape in a string");
            }
        }
        return fail("a string is not closed");
    }

    // \uXXXX as UTF-8; a lone surrogate half stands as itself.
    bool unicode(std::string& out) {
        // Exactly four hex digits of either case are read; the check first makes sure four bytes
        // remain.
        if (at_ + 4 > text_.size())
            return fail("a \\u escape is cut short");
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= static_cast<unsigned>(h - 'A' + 10);
            else
                return fail("a \\u escape with a non-hex digit");
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    // JSON's number grammar, checked here; the conversion is strtod's.
    bool number(JsonValue& out) {
        // The grammar is checked before conversion, so strtod sees only a JSON literal: a leading
        // '+', a bare ".5" or "1." are refused here.
        const std::size_t start = at_;
        take('-');
        if (!digits())
            return fail("a value should be here");
        if (take('.') && !digits())
            return fail("digits should follow a decimal point");
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (!digits())
                return fail("digits should follow an exponent");
        }
        // The literal is copied because strtod needs a terminated string; a value out of range,
        // such as 1e999, becomes HUGE_VAL, as strtod defines.
        const std::string literal(text_.substr(start, at_ - start));
        out.kind = JsonValue::Kind::number;
        out.number = std::strtod(literal.c_str(), nullptr);
        return true;
    }

    // Returns true only if at least one digit was consumed.
    bool digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        return at_ > start;
    }

    bool word(std::string_view literal) {
        // substr clamps at the end of the text, so a tail shorter than the word just fails to
        // match.
        if (text_.substr(at_, literal.size()) != literal)
            return false;
        at_ += literal.size();
        return true;
    }

    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void skip_space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }

    // at_ is the cursor when fail is called; for string errors it already stands past the
    // offending byte.
    bool fail(std::string what) {
        if (error_.empty())
            error_ = "not JSON at byte " + std::to_string(at_) + ": " + std::move(what);
        return false;
    }

    // The view and the reference must outlive the Reader, which holds for the temporary made in
    // read_json.
    std::string_view text_;
    const JsonLimits& limits_;
    std::size_t at_ = 0;
    std::size_t values_ = 0;
    std::string error_;
};

} // namespace

std::string read_json(std::string_view text, JsonValue& out, const JsonLimits& limits) {
    // The reset keeps a reused JsonValue from carrying old members or items into the new result.
    out = JsonValue{};
    return Reader(text, limits).read(out);
}
