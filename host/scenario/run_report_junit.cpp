/*
 * Writes the results as JUnit XML by hand: one testsuite, one testcase per file, and for a failed
 * file a failure element whose attribute and body both hold its FAIL descriptions joined by line
 * breaks. Every path and message goes through append_escaped.
 */
#include <string_view>

#include "host/scenario/run_reports.h"
#include "host/text/utf8_decode.h"

namespace {

// Escaped for both text and attributes. Line breaks and tabs are kept as
// character references, which attributes would otherwise fold into spaces;
// the other control characters XML cannot carry at all.
void append_escaped(std::string& out, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // next_code_point moves at past one code point, so the loop ends once all bytes are read.
        const char32_t c = next_code_point(text, at);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            // XML 1.0 forbids the other C0 controls and U+FFFE and U+FFFF, so they become U+FFFD.
            if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
                append_utf8(out, REPLACEMENT_CHARACTER);
            else
                append_utf8(out, c);
        }
    }
}

std::string failure_text(const ScenarioFileResult& file) {
    std::string text;
    for (const ScenarioFailure& failure : file.failures) {
        // Descriptions are separated, not ended, by a newline.
        if (!text.empty())
            text += '\n';
        text += describe_failure(file.path, failure);
    }
    return text;
}

} // namespace

std::string junit_report(const ScenarioRunResults& results) {
    // Counts are of files, not checks; errors is always 0.
    const std::string tests = std::to_string(results.files.size());
    const std::string failures = std::to_string(results.files_failed());
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<testsuites tests=\"" + tests + "\" failures=\"" + failures + "\">\n";
    out += "  <testsuite name=\"tessel-panel\" tests=\"" + tests + "\" failures=\"" + failures +
           "\" errors=\"0\">\n";
    for (const ScenarioFileResult& file : results.files) {
        out += "    <testcase classname=\"tessel-panel\" name=\"";
        append_escaped(out, file.path);
        // A passing file closes its testcase tag at once.
        if (file.passed) {
            out += "\"/>\n";
            continue;
        }
        // The same text goes in the message attribute and in the element body.
        const std::string text = failure_text(file);
        out += "\">\n      <failure message=\"";
        append_escaped(out, text);
        out += "\">";
        append_escaped(out, text);
        out += "</failure>\n    </testcase>\n";
    }
    out += "  </testsuite>\n</testsuites>\n";
    return out;
}
