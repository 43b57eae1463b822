// The scenario parser's fuzz dictionary offers the command table's words:
// its command_ entries are every word that the table's commands are written
// with, and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/scenario/scenario_command_table.h"

namespace {

// The words of every command's name, and the keywords among its arguments
// ("raw" in `var TOKEN raw HEX`).
std::set<std::string> table_words() {
    std::set<std::string> words;
    for (const CommandRow& row : scenario_command_table()) {
        std::istringstream name(row.words);
        for (std::string word; name >> word;)
            words.insert(word);
        for (const ArgumentRow& arg : row.args) {
            if (arg.kind == ArgKind::keyword)
                words.insert(arg.placeholder);
        }
    }
    return words;
}

// The values of the entries named command_N: `command_3="play"`.
std::set<std::string> dictionary_command_words(std::istream& dictionary) {
    std::set<std::string> words;
    for (std::string line; std::getline(dictionary, line);) {
        if (line.rfind("command_", 0) != 0)
            continue;
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        words.insert(open < close ? line.substr(open + 1, close - open - 1) : line);
    }
    return words;
}

std::string listed(const std::set<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += " " + word;
    return text;
}

TEST(ScenarioFuzzDictionary, CommandWordsAreTheTables) {
    const std::set<std::string> wanted = table_words();
    ASSERT_FALSE(wanted.empty());
    std::ifstream in(std::string(TESSEL_SOURCE_DIR) + "/fuzz/dictionaries/scenario_parser.dict");
    ASSERT_TRUE(in) << "fuzz/dictionaries/scenario_parser.dict cannot be read";
    const std::set<std::string> written = dictionary_command_words(in);

    std::set<std::string> missing;
    for (const std::string& word : wanted) {
        if (written.count(word) == 0)
            missing.insert(word);
    }
    std::set<std::string> extra;
    for (const std::string& word : written) {
        if (wanted.count(word) == 0)
            extra.insert(word);
    }
    EXPECT_TRUE(missing.empty() && extra.empty())
        << "fuzz/dictionaries/scenario_parser.dict (written by fuzz/seeds/make_seeds.py) "
           "differs from the command table; missing:"
        << listed(missing) << "; not in the table:" << listed(extra);
}

} // namespace
