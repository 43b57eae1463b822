// The command table is the language: every command has one row, each row's
// example reads as the command it describes, usage errors quote the row, and
// the reference in docs/ is the table, with the failure texts it shows.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "host/scenario/scenario_command_table.h"
#include "host/scenario/scenario_parser.h"
#include "host/scenario/scenario_runner.h"

namespace {

// Parses each row's example: a repeating row must yield several commands, any other exactly one,
// and an action exactly when the row's role says it acts. Each variant alternative may come from
// one row only, and the final counts require every alternative of both variants to be reached.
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
        // index() is the alternative's position in its variant; insert's second is false when an
        // earlier row already produced that alternative.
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
        // Repeating rows and rows taking any number of arguments or the rest of the line are
        // skipped, since extra words may be valid there.
        bool fixed = row.role != CommandRole::repeats;
        for (const ArgumentRow& argument : row.args)
            fixed = fixed && argument.count != ArgCount::any && argument.count != ArgCount::rest;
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

// The command rows of a Markdown table, each by its first cell (the usage).
std::map<std::string, std::string> rows_by_usage(const std::string& markdown) {
    // Only lines starting with "| `" are command rows, so the header and separator lines are
    // skipped. The key runs from index 2 to the first " | ", so "| `kill` | ends it |" is keyed by
    // "`kill`"; emplace keeps the first row when a usage repeats.
    std::map<std::string, std::string> rows;
    std::istringstream lines(markdown);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `", 0) == 0)
            rows.emplace(line.substr(2, line.find(" | ", 2) - 2), line);
    }
    return rows;
}

// The rows that the reference lacks, holds beyond the table, or writes
// otherwise, one line or three each; nothing when they agree.
std::string differing_rows(const std::string& documented, const std::string& table) {
    const std::map<std::string, std::string> written = rows_by_usage(documented);
    const std::map<std::string, std::string> wanted = rows_by_usage(table);
    std::string report;
    // The maps sort by usage, so missing and changed rows come in that order and extras after all
    // of them: below, the changed `frame [N]` comes before the missing `use NAME`, and the extra
    // `light LEVEL` is last.
    for (const auto& [usage, row] : wanted) {
        const auto found = written.find(usage);
        if (found == written.end())
            report += "missing " + usage + ": " + row + "\n";
        else if (found->second != row)
            report += "changed " + usage + ":\n  written: " + found->second +
                      "\n  table:   " + row + "\n";
    }
    for (const auto& [usage, row] : written) {
        if (wanted.count(usage) == 0)
            report += "extra " + usage + ": " + row + "\n";
    }
    return report;
}

TEST(ScenarioCommandTable, ReferenceDifferencesNameOnlyTheRowsThatDiffer) {
    const std::string table = "| Command | Meaning |\n|---|---|\n| `kill` | ends it |\n"
                              "| `frame [N]` | N frames |\n| `use NAME` | picks NAME |\n";
    // A text compared with itself gives an empty report.
    EXPECT_EQ(differing_rows(table, table), "");
    const std::string written =
        "Text.\n\n| Command | Meaning |\n|---|---|\n| `kill` | ends it |\n"
        "| `frame [N]` | N frames, 1 when left out |\n| `light LEVEL` | dims |\n";
    EXPECT_EQ(differing_rows(written, table),
              "changed `frame [N]`:\n"
              "  written: | `frame [N]` | N frames, 1 when left out |\n"
              "  table:   | `frame [N]` | N frames |\n"
              "missing `use NAME`: | `use NAME` | picks NAME |\n"
              "extra `light LEVEL`: | `light LEVEL` | dims |\n");
}

// TESSEL_SOURCE_DIR comes from the build; the whole file is copied through its stream buffer in
// one step.
std::string reference_text() {
    std::ifstream in(std::string(TESSEL_SOURCE_DIR) + "/docs/scenario-language.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The failure texts the reference shows for the sequence and message-style
// checks are what the runner prints for these files.
TEST(ScenarioCommandTable, ReferenceFailureTextsAreTheRunners) {
    const std::string turb = "gauge Tessel_AP\nvar AT_ARMED 1\nframe\nclick 410 60\n";
    struct Case {
        std::string text;
        std::string fail_line;
    };
    const Case cases[] = {
        {turb + "expect sequence event EVT_TURB:1 event EVT_AT_ARM:1 sound AT_SOUND sound "
                "BUTTONS_SOUND\n",
         "FAIL t.scn:5: expected sequence item 2: event 0x10144:1, got sound AT_SOUND (the "
         "sequence: event 0x10111:1 sound AT_SOUND event 0x10144:1 sound BUTTONS_SOUND)"},
        {turb + "expect sequence event EVT_TURB:1 sound AT_SOUND event EVT_AT_ARM:1 sound "
                "BUTTONS_SOUND sound STOP\n",
         "FAIL t.scn:5: expected sequence item 5: sound STOP, got nothing more (the sequence: "
         "event 0x10111:1 sound AT_SOUND event 0x10144:1 sound BUTTONS_SOUND)"},
        {turb + "expect sequence-include sound BUTTONS_SOUND sound AT_SOUND\n",
         "FAIL t.scn:5: expected sequence including item 2: sound AT_SOUND, got (none) after "
         "item 1"},
        {"fault resource STOP\ngauge Tessel_FMA\nexpect message-styles 0x30:none\n",
         "FAIL t.scn:3: expected message-styles 0x30:none, got 0x0:active"},
    };
    const std::string reference = reference_text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScenarioRunOptions options;
        options.modules_dir = TESSEL_MODULES_DIR;
        std::ostringstream out;
        // Each file must fail and print nothing but its one FAIL line.
        EXPECT_FALSE(run_scenario_text(c.text, "t.scn", options, out).passed);
        EXPECT_EQ(out.str(), c.fail_line + "\n");
        // The reference must show each line on a line of its own, indented by four spaces as a
        // Markdown code block.
        EXPECT_NE(reference.find("\n    " + c.fail_line + "\n"), std::string::npos)
            << "docs/scenario-language.md does not show: " << c.fail_line;
    }
}

TEST(ScenarioCommandTable, DocumentedReferenceIsTheTable) {
    ASSERT_FALSE(scenario_command_table().empty());
    const std::string document = reference_text();
    const std::string table = scenario_command_reference_markdown();
    // The table has to be the document's exact tail, so matching rows followed by more text still
    // fail.
    const bool ends_with_table =
        document.size() >= table.size() &&
        document.compare(document.size() - table.size(), table.size(), table) == 0;
    // Used only to explain a failure: when it is empty the rows match, and the difference lies in
    // their order or in the lines around them.
    const std::string rows = differing_rows(document, table);
    EXPECT_TRUE(ends_with_table)
        << "docs/scenario-language.md must end with the table that "
           "scenario_command_reference_markdown() writes; "
        << (rows.empty() ? "its rows agree, but not their order or the lines around them\n"
                         : "its rows differ:\n" + rows);
}

} // namespace
