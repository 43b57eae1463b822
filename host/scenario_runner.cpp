/*
 * Runs scenario files and prints the results. Each file's text is parsed, then a ScenarioExecution
 * runs its commands in order against one PanelSession. A FAIL line is printed for each failed
 * check, action problem, host complaint and aircraft problem, and a file passes only when it
 * printed none. run_scenario_files runs every path, prints the passed and failed counts, and
 * returns 0 or 1 as an exit status. When snapshots are asked for, each file is bracketed by
 * begin_file and end_file.
 */
#include "host/scenario_runner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/panel_session.h"
#include "host/scenario_apply.h"
#include "host/scenario_checks.h"
#include "host/scenario_parser.h"

namespace {

// Holds one file's run: the session lives exactly as long as the execution, and failed_ stays set
// once any report is made.
class ScenarioExecution {
  public:
    ScenarioExecution(const std::string& file, const ScenarioRunOptions& options, std::ostream& out)
        : file_(file), out_(out), snapshots_(options.snapshots), session_(options.modules_dir) {
        // Observations, message boxes included, are printed with --trace
        // only: otherwise the output is the FAIL lines and the count.
        if (options.trace)
            session_.log().set_trace(&out);
    }

    // False when the file cannot go on past this command.
    bool run(const ScenarioCommand& command);
    // Unloads every module and reports what the host found on the way.
    void finish(int last_line);
    bool failed() const { return failed_; }

  private:
    void report(int line, const std::string& message) {
        // Every report counts against the file, whatever printed it.
        failed_ = true;
        out_ << "FAIL " << file_ << ":" << line << ": " << message << '\n' << std::flush;
    }
    void report_complaints(int line);

    std::string file_;
    std::ostream& out_;
    SnapshotSink* snapshots_;
    PanelSession session_;
    bool failed_ = false;
};

void ScenarioExecution::report_complaints(int line) {
    // A fault repeated every frame is reported once, with its count.
    std::vector<std::pair<std::string, int>> distinct;
    for (std::string& complaint : session_.panel().take_complaints()) {
        // A linear search keeps first-seen order: complaints A, B, A print as "A (2 times)" and
        // then "B".
        auto found = std::find_if(distinct.begin(), distinct.end(),
                                  [&](const auto& seen) { return seen.first == complaint; });
        if (found != distinct.end())
            ++found->second;
        else
            distinct.emplace_back(std::move(complaint), 1);
    }
    for (const auto& [complaint, count] : distinct) {
        report(line,
               "host: " + complaint + (count > 1 ? " (" + std::to_string(count) + " times)" : ""));
    }
}

bool ScenarioExecution::run(const ScenarioCommand& command) {
    const int line = command.line;
    // The visit yields whether the file goes on. An action decides through its outcome, while a
    // check lets the file go on even when it failed.
    bool go_on = std::visit(
        Overloaded{
            [&](const ScenarioAction& action) {
                ActionOutcome outcome = apply_action(session_, action, snapshots_);
                if (!outcome.problem.empty())
                    report(line, outcome.problem);
                return outcome.go_on;
            },
            [&](const ScenarioCheck& check) {
                if (std::optional<CheckFailure> failure = run_check(session_, check)) {
                    report(line, "expected " + failure->expected + ", got " + failure->got);
                }
                return true;
            },
        },
        command.what);
    // Complaints and problems are collected after every command of either kind and are reported at
    // that command's line.
    report_complaints(line);
    for (const std::string& problem : session_.take_problems())
        report(line, problem);
    return go_on;
}

void ScenarioExecution::finish(int last_line) {
    session_.panel().unload_all();
    report_complaints(last_line);
}

} // namespace

bool run_scenario_text(std::string_view text, const std::string& file_name,
                       const ScenarioRunOptions& options, std::ostream& out) {
    ParsedScenario parsed = parse_scenario(text, file_name);
    if (!parsed.ok) {
        out << "FAIL " << parsed.error.describe() << '\n' << std::flush;
        return false;
    }

    bool failed;
    {
        // Scoped so the session is destroyed, and the platform reset with it, before the result is
        // returned.
        ScenarioExecution execution(file_name, options, out);
        if (options.snapshots != nullptr)
            options.snapshots->begin_file(file_name);
        int last_line = 0;
        for (const ScenarioCommand& command : parsed.commands) {
            last_line = command.line;
            // Breaking here skips the remaining commands but still reaches end_file and finish
            // below.
            if (!execution.run(command))
                break;
        }
        failed = execution.failed();
        if (options.snapshots != nullptr) {
            std::string problem = options.snapshots->end_file();
            if (!problem.empty()) {
                out << "FAIL " << file_name << ": snapshots: " << problem << '\n' << std::flush;
                failed = true;
            }
        }
        execution.finish(last_line);
        // finish can add failures from unloading, so its state is read again.
        failed = failed || execution.failed();
    }
    return !failed;
}

bool run_scenario_file(const std::string& path, const ScenarioRunOptions& options,
                       std::ostream& out) {
    // A folder opens as a file on some systems and fails only at the read,
    // so the read is checked too: a file that cannot be read is no pass.
    std::string text;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    bool read = in != nullptr;
    while (read) {
        char block[4096];
        std::size_t got = std::fread(block, 1, sizeof block, in);
        text.append(block, got);
        // A short block ends the reading; ferror tells a failure apart from the end of the file.
        if (got < sizeof block) {
            read = std::ferror(in) == 0;
            break;
        }
    }
    // errno is kept before fclose, which may change it.
    int error = errno;
    if (in != nullptr)
        std::fclose(in);
    if (!read) {
        out << "FAIL " << path << ": cannot read: " << std::strerror(error) << '\n' << std::flush;
        return false;
    }
    return run_scenario_text(text, path, options, out);
}

int run_scenario_files(const std::vector<std::string>& paths, const ScenarioRunOptions& options,
                       std::ostream& out) {
    int passed = 0;
    int failed = 0;
    for (const std::string& path : paths) {
        if (run_scenario_file(path, options, out))
            ++passed;
        else
            ++failed;
    }
    out << passed << " passed, " << failed << " failed" << std::endl;
    // Exit status 0 only when no file failed; an empty list prints "0 passed, 0 failed" and gives
    // 0.
    return failed == 0 ? 0 : 1;
}
