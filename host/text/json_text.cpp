#include "host/text/json_text.h"

#include <cmath>

// Out of line: GCC 12 at -O3 warns of overlaps that cannot happen where a
// literal's length reaches the string's assignment inlined.
JsonText& JsonText::key(std::string_view name) {
    key_.assign(name.data(), name.size());
    return *this;
}

JsonText& JsonText::value(std::string_view text) {
    return put(std::string(text));
}

JsonText& JsonText::value(double number) {
    if (std::isnan(number))
        return put("nan");
    if (std::isinf(number))
        return put(number < 0 ? "-inf" : "inf");
    return put(number);
}

std::string json_text(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string JsonText::str() const {
    return json_text(root_);
}

JsonText& JsonText::open(Json container) {
    // Only the innermost container grows, so the outer ones stay where they are.
    open_.push_back(&add(std::move(container)));
    return *this;
}

JsonText& JsonText::close() {
    if (!open_.empty())
        open_.pop_back();
    return *this;
}

Json& JsonText::add(Json value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return root_;
    }
    Json& container = *open_.back();
    if (container.is_object())
        return container[key_] = std::move(value);
    container.push_back(std::move(value));
    return container.back();
}

namespace {

// Walks the text once as the parser's events come, for its syntax and
// against the limits, and keeps the first reason to refuse it. Nothing is
// built here: only a text that passes is parsed into values.
class JsonChecker : public nlohmann::json_sax<Json> {
  public:
    explicit JsonChecker(const JsonLimits& limits) : limits_(limits) {}

    bool null() override { return count(); }
    bool boolean(bool) override { return count(); }
    bool number_integer(number_integer_t) override { return count(); }
    bool number_unsigned(number_unsigned_t) override { return count(); }
    bool number_float(number_float_t, const string_t&) override { return count(); }
    bool string(string_t&) override { return count(); }
    bool binary(binary_t&) override { return count(); }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& problem) override {
        // The library's message after its own prefix and line and column.
        std::string what = problem.what();
        if (const std::size_t colon = what.find(": "); colon != std::string::npos)
            what.erase(0, colon + 2);
        return fail(position, what);
    }

    const std::string& error() const { return error_; }

  private:
    bool count() {
        if (++values_ > limits_.max_values)
            return fail(0, "more than " + std::to_string(limits_.max_values) + " values");
        return true;
    }
    bool enter() {
        if (++depth_ > limits_.max_depth)
            return fail(0, "nested deeper than " + std::to_string(limits_.max_depth));
        return count();
    }
    bool leave() {
        --depth_;
        return true;
    }
    bool fail(std::size_t position, std::string what) {
        if (error_.empty()) {
            error_ = position != 0 ? "not JSON at byte " + std::to_string(position) + ": " + what
                                   : "not JSON: " + what;
        }
        return false;
    }

    const JsonLimits& limits_;
    std::size_t values_ = 0;
    std::size_t depth_ = 0;
    std::string error_;
};

} // namespace

std::string read_json(std::string_view text, Json& out, const JsonLimits& limits) {
    out = Json();
    if (text.size() > limits.max_bytes)
        return "the file is larger than " + std::to_string(limits.max_bytes) + " bytes";
    JsonChecker checker(limits);
    if (!Json::sax_parse(text, &checker) || !checker.error().empty())
        return checker.error().empty() ? "not JSON" : checker.error();
    out = Json::parse(text, nullptr, false);
    return out.is_discarded() ? "not JSON" : "";
}
