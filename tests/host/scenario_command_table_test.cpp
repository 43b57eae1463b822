// The command table is the language: every command has one row, each row's
// example reads as the command it describes, usage errors quote the row, and
// the reference in docs/ is the table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "host/scenario_command_table.h"
#include "host/scenario_parser.h"

namespace {

TEST(ScenarioCommandTable, EveryCommandHasARowAndEachExampleReadsAsItsRow) {
    std::set<std::size_t> actions;
    std::set<std::size_t> checks;
    for (const CommandRow& row : scenario_command_table()) {
        SCOPED_TRACE(row.words);
        ParsedScenario parsed = parse_scenario(row.example, "t.scn");
        ASSERT_TRUE(parsed.ok) << parsed.error.describe();
        ASSERT_FALSE(parsed.commands.empty());
        const auto& what = parsed.commands.front().what;
        if (row.role == CommandRole::repeats) {
            EXPECT_GT(parsed.commands.size(), 1u);
            continue;
        }
        ASSERT_EQ(parsed.commands.size(), 1u);
        EXPECT_EQ(std::holds_alternative<ScenarioAction>(what), row.role == CommandRole::acts);
        const bool first = std::visit(
            Overloaded{
                [&](const ScenarioAction& action) { return actions.insert(action.index()).second; },
                [&](const ScenarioCheck& check) { return checks.insert(check.index()).second; },
            },
            what);
        EXPECT_TRUE(first) << "two rows make one command";
    }
    EXPECT_EQ(actions.size(), std::variant_size_v<ScenarioAction>);
    EXPECT_EQ(checks.size(), std::variant_size_v<ScenarioCheck>);
}

TEST(ScenarioCommandTable, TooManyArgumentsQuoteTheRowsUsage) {
    for (const CommandRow& row : scenario_command_table()) {
        bool fixed = row.role != CommandRole::repeats;
        for (const ArgumentRow& argument : row.args)
            fixed = fixed && argument.count != ArgCount::any;
        if (!fixed)
            continue;
        SCOPED_TRACE(row.words);
        ParsedScenario parsed = parse_scenario(std::string(row.words) + " 1 2 3 4 5", "t.scn");
        ASSERT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error.line, 1);
        EXPECT_NE(parsed.error.message.find(command_usage(row)), std::string::npos)
            << parsed.error.message;
    }
}

TEST(ScenarioCommandTable, DocumentedReferenceIsTheTable) {
    std::ifstream in(std::string(TESSEL_SOURCE_DIR) + "/docs/scenario-language.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string document = text.str();
    const std::string table = scenario_command_reference_markdown();
    ASSERT_GE(document.size(), table.size());
    EXPECT_EQ(document.substr(document.size() - table.size()), table)
        << "docs/scenario-language.md is out of date; its table is "
           "scenario_command_reference_markdown()";
}

} // namespace
