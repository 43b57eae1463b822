#include <cstdio>
#include <string_view>

#include "host/scenario/run_reports.h"
#include "host/text/utf8_decode.h"

namespace {

void append_string(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = next_code_point(text, at);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
                out += escape;
            } else {
                append_utf8(out, c);
            }
        }
    }
    out += '"';
}

void append_failure(std::string& out, const ScenarioFailure& failure) {
    out += "{\"line\": ";
    out += failure.line == 0 ? "null" : std::to_string(failure.line);
    out += ", \"message\": ";
    append_string(out, failure.message);
    if (failure.is_check) {
        out += ", \"expected\": ";
        append_string(out, failure.expected);
        out += ", \"got\": ";
        append_string(out, failure.got);
    }
    out += '}';
}

} // namespace

std::string json_report(const ScenarioRunResults& results) {
    std::string out = "{\n  \"passed\": " + std::to_string(results.files_passed()) +
                      ",\n  \"failed\": " + std::to_string(results.files_failed()) +
                      ",\n  \"checks\": {\"passed\": " + std::to_string(results.checks_passed()) +
                      ", \"failed\": " + std::to_string(results.checks_failed()) +
                      "},\n  \"files\": [";
    for (std::size_t i = 0; i < results.files.size(); ++i) {
        const ScenarioFileResult& file = results.files[i];
        out += i == 0 ? "\n    {\"path\": " : ",\n    {\"path\": ";
        append_string(out, file.path);
        out += ", \"passed\": ";
        out += file.passed ? "true" : "false";
        out += ", \"checks_passed\": " + std::to_string(file.checks_passed);
        out += ", \"checks_failed\": " + std::to_string(file.checks_failed);
        out += ", \"failures\": [";
        for (std::size_t j = 0; j < file.failures.size(); ++j) {
            out += j == 0 ? "" : ", ";
            append_failure(out, file.failures[j]);
        }
        out += "]}";
    }
    out += results.files.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}
