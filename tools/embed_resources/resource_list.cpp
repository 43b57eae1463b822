/*
 * Parses a resource list line by line into entries and per-line errors. It does not stop at the
 * first error, so one run reports every bad line. Each non-blank line must hold three
 * whitespace-separated words: a name or numeric id, BITMAP or WAV, and a file path. Names that
 * start with a digit go through parse_numeric_id, and all others must pass is_string_name. A set
 * of (type, key) pairs then rejects repeats. A line with any error is left out of lines.
 */
#include "tools/embed_resources/resource_list.h"

#include <cctype>
#include <set>
#include <sstream>
#include <utility>

namespace embed {
namespace {

// Needs at least one character after the prefix, so a bare "0x" is read as decimal digits and
// rejected as a bad numeric id.
bool is_hex_id(const std::string& word) {
    return word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
}

// Windows resource ids are 16-bit and 0 is not an id.
std::optional<uint16_t> parse_numeric_id(const std::string& word, std::string& problem) {
    const bool hex = is_hex_id(word);
    const std::string digits = hex ? word.substr(2) : word;
    uint32_t value = 0;
    for (char c : digits) {
        const bool ok = hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                            : std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!ok) {
            problem = "bad numeric id '" + word + "'";
            return std::nullopt;
        }
        const uint32_t digit = std::isdigit(static_cast<unsigned char>(c))
                                   ? static_cast<uint32_t>(c - '0')
                                   : static_cast<uint32_t>(std::tolower(c) - 'a' + 10);
        value = value * (hex ? 16u : 10u) + digit;
        // Checked after every digit, so value never goes past 0xFFFF * 16 + 15 and cannot wrap.
        // For example, "0x10000" fails at its fifth digit with 65536.
        if (value > 0xFFFF) {
            problem = "numeric id '" + word + "' does not fit 16 bits";
            return std::nullopt;
        }
    }
    // "0", "000" and "0x0" all end here.
    if (value == 0) {
        problem = "numeric id '" + word + "' must not be 0";
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

// The resource compiler upper-cases string names; allowing only upper case
// keeps the embedded table and the Windows module answering the same name.
bool is_string_name(const std::string& word) {
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0])))
        return false;
    for (char c : word) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// Everything from the first # on is dropped, so a file name in the list cannot contain #.
std::string strip_comment(const std::string& line) {
    const auto hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

} // namespace

// Gives back the same words the list uses for the two types.
const char* type_keyword(ResourceType type) {
    return type == ResourceType::bitmap ? "BITMAP" : "WAV";
}

ParsedList parse_resource_list(const std::string& text) {
    ParsedList result;
    std::set<std::pair<std::string, std::string>> seen; // (type, name) pairs
    std::istringstream input(text);
    std::string raw;
    int line_number = 0;
    // line_number counts every line, blank and comment lines too, so messages point at the list as
    // written.
    while (std::getline(input, raw)) {
        ++line_number;
        // Drops the carriage return of CRLF lists; otherwise the file word would end with it.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        std::istringstream fields(strip_comment(raw));
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        if (words.empty())
            continue;
        if (words.size() != 3) {
            result.errors.push_back({line_number, "expected 'NAME-OR-ID TYPE FILE', found " +
                                                      std::to_string(words.size()) + " field(s)"});
            continue;
        }
        ResourceLine entry;
        entry.line_number = line_number;
        entry.file = words[2];
        if (words[1] == "BITMAP") {
            entry.type = ResourceType::bitmap;
        } else if (words[1] == "WAV") {
            entry.type = ResourceType::wav;
        } else {
            result.errors.push_back(
                {line_number, "unknown resource type '" + words[1] + "' (BITMAP or WAV)"});
            continue;
        }
        const std::string& name = words[0];
        // name cannot be empty, because it came from >> extraction. A leading digit makes it
        // numeric even when letters follow, so 1ABC is reported as a bad numeric id, not as a
        // name.
        if (std::isdigit(static_cast<unsigned char>(name[0]))) {
            std::string problem;
            entry.id = parse_numeric_id(name, problem);
            if (!entry.id) {
                result.errors.push_back({line_number, problem});
                continue;
            }
        } else if (is_string_name(name)) {
            entry.name = name;
        } else {
            result.errors.push_back(
                {line_number, "bad resource name '" + name + "' (upper-case letters, digits, _)"});
            continue;
        }
        // Numeric ids are keyed by their decimal value, so 0x10 and 16 collide as duplicates. The
        // # prefix keeps them apart from string names, which cannot contain #.
        const std::string key =
            entry.id ? std::string("#").append(std::to_string(*entry.id)) : entry.name;
        // The type word is part of the key, so one name may serve both a BITMAP and a WAV.
        if (!seen.insert({words[1], key}).second) {
            result.errors.push_back(
                {line_number, "resource " + words[1] + " " + name + " is listed twice"});
            continue;
        }
        result.lines.push_back(std::move(entry));
    }
    return result;
}

} // namespace embed
