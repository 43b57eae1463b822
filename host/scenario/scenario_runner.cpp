/*
 * Runs scenario files, one after another. Each file's text is parsed, and a parse error ends that
 * file before any session exists. Otherwise its commands go one by one through a ScenarioExecution
 * that owns a PanelSession. Every failure is printed at once as a FAIL line and also kept in the
 * file's result. After the commands come the strict checks, if every command ran, then the
 * snapshot sink's end of file, and last the unloading of all modules, whose complaints are
 * reported too. run_scenario_files then prints the totals across files.
 */
#include "host/scenario/scenario_runner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/scenario/scenario_apply.h"
#include "host/scenario/scenario_checks.h"
#include "host/scenario/scenario_coverage.h"
#include "host/scenario/scenario_parser.h"
#include "host/scenario/scenario_strict.h"
#include "host/session/panel_session.h"

namespace {

// ClickListener is a private base, so only the execution itself can hand `this` to the session as
// a listener, which it does in start_trace.
class ScenarioExecution : ClickListener {
  public:
    ScenarioExecution(ScenarioFileResult& result, const ScenarioRunOptions& options,
                      std::ostream& out)
        : result_(result), out_(out), snapshots_(options.snapshots), coverage_(options.coverage),
          session_(options.modules_dir) {
        session_.panel().set_callback_watcher(coverage_);
        // Observations, message boxes included, are printed with --trace
        // only: otherwise the output is the FAIL lines and the count.
        if (options.trace)
            start_trace(options.plain_trace ? TraceForm::plain : TraceForm::located);
    }

    // Whether the log keeps all kinds together for sequence checks.
    void keep_sequence(bool keep) { session_.log().keep_sequence(keep); }
    // False when the file cannot go on past this command.
    bool run(const ScenarioCommand& command);
    // What --strict finds once the file has run to its end.
    void check_strict(int last_line);
    // Unloads every module and reports what the host found on the way.
    void finish(int last_line);

  private:
    // Wraps a plain message as a failure whose is_check stays false.
    void report(int line, const std::string& message) {
        ScenarioFailure failure;
        failure.line = line;
        failure.message = message;
        report(std::move(failure));
    }
    // The flush keeps FAIL lines in order with trace output, since the trace writes to the same
    // stream.
    void report(ScenarioFailure failure) {
        out_ << "FAIL " << describe_failure(result_.path, failure) << '\n' << std::flush;
        result_.failures.push_back(std::move(failure));
    }
    void report_complaints(int line);
    // Counts the check and reports it when it failed.
    void check(int line, const ScenarioCheck& check);

    // The trace in `form`; the located form also notes a click that reaches
    // no area.
    void start_trace(TraceForm form);
    void before_click() override {}
    void after_click(const GaugeInstance& gauge, int32_t x, int32_t y, bool took) override;

    // The caller's result, which must outlive the execution.
    ScenarioFileResult& result_;
    std::ostream& out_;
    // Null when the run keeps no snapshots.
    SnapshotSink* snapshots_;
    // Null when coverage is not gathered; finish checks for that.
    ScenarioCoverage* coverage_;
    // Destroyed when run_scenario_text's inner block ends, before `passed` is decided.
    PanelSession session_;
};

// Takes the panel's complaints, so each is reported only once. Identical texts are grouped in the
// order of their first appearance. For example, complaints a, b, a give "host: a (2 times)" and
// then "host: b".
void ScenarioExecution::report_complaints(int line) {
    // A fault repeated every frame is reported once, with its count.
    std::vector<std::pair<std::string, int>> distinct;
    for (std::string& complaint : session_.panel().take_complaints()) {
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

void ScenarioExecution::check(int line, const ScenarioCheck& check) {
    std::optional<CheckFailure> failure = run_check(session_, check);
    if (!failure) {
        ++result_.checks_passed;
        return;
    }
    ++result_.checks_failed;
    ScenarioFailure record;
    record.line = line;
    // The message is built before expected and got are moved out of the failure; after the move
    // they would read empty.
    record.message = "expected " + failure->expected + ", got " + failure->got;
    record.is_check = true;
    record.expected = std::move(failure->expected);
    record.got = std::move(failure->got);
    report(std::move(record));
}

void ScenarioExecution::start_trace(TraceForm form) {
    session_.log().set_trace(&out_, form);
    // Only the located form registers as listener, so a plain trace never gets the no-area notes.
    if (form == TraceForm::located)
        session_.set_click_listener(this);
}

void ScenarioExecution::after_click(const GaugeInstance& gauge, int32_t x, int32_t y, bool took) {
    // A click that an area took needs no note.
    if (took)
        return;
    std::string note = "click " + std::to_string(x) + " " + std::to_string(y) + ": no area";
    // Says why when the gauge is not running or has no mouse areas registered. A running gauge
    // with areas whose click simply missed gets the bare note.
    if (!gauge.running() || !gauge.mouse_registered)
        note += " (" + gauge.name + " takes no clicks now)";
    session_.log().trace_note(note);
}

void ScenarioExecution::check_strict(int last_line) {
    for (ScenarioFailure& failure : strict_failures(result_, session_.log(), last_line))
        report(std::move(failure));
}

bool ScenarioExecution::run(const ScenarioCommand& command) {
    const int line = command.line;
    // Set first, so observations made during the command carry its line.
    session_.log().set_line(line);
    bool go_on = true;
    if (const auto* action = std::get_if<ScenarioAction>(&command.what)) {
        ActionOutcome outcome = apply_action(session_, *action, snapshots_, &result_.path);
        if (!outcome.problem.empty())
            report(line, outcome.problem);
        go_on = outcome.go_on;
    } else {
        // A command is either an action or a check. Only an action can stop the file.
        check(line, std::get<ScenarioCheck>(command.what));
    }
    // Complaints and session problems are gathered after every command, so each lands on the line
    // that caused it.
    report_complaints(line);
    for (const std::string& problem : session_.take_problems())
        report(line, problem);
    return go_on;
}

void ScenarioExecution::finish(int last_line) {
    // Coverage notes the gauges before the unloading, while they still exist.
    if (coverage_ != nullptr)
        coverage_->note_gauges(session_.panel());
    session_.panel().unload_all();
    // Complaints raised by unloading are put on the last command's line.
    report_complaints(last_line);
}

// Line stays 0, so the message names the file alone.
void fail_whole_file(ScenarioFileResult& result, std::string message, std::ostream& out) {
    ScenarioFailure failure;
    failure.message = std::move(message);
    out << "FAIL " << describe_failure(result.path, failure) << '\n' << std::flush;
    result.failures.push_back(std::move(failure));
}

} // namespace

ScenarioFileResult run_scenario_text(std::string_view text, const std::string& file_name,
                                     const ScenarioRunOptions& options, std::ostream& out) {
    ScenarioFileResult result;
    result.path = file_name;
    ParsedScenario parsed = parse_scenario(text, file_name);
    if (!parsed.ok) {
        out << "FAIL " << parsed.error.describe() << '\n' << std::flush;
        ScenarioFailure failure;
        failure.line = parsed.error.line;
        failure.message = parsed.error.message;
        result.failures.push_back(std::move(failure));
        // An unknown name marks the file, so the run's exit status becomes 2 rather than 1.
        result.names_unknown = parsed.error.unknown_name;
        return result;
    }

    {
        // The block ends the execution before `passed` is read from the failures.
        ScenarioExecution execution(result, options, out);
        execution.keep_sequence(checks_sequence(parsed.commands));
        if (options.snapshots != nullptr)
            options.snapshots->begin_file(file_name);
        // Stays 0 for a file with no commands, so the end-of-file reports then name the file
        // alone.
        int last_line = 0;
        bool ran_to_end = true;
        for (const ScenarioCommand& command : parsed.commands) {
            last_line = command.line;
            if (!execution.run(command)) {
                ran_to_end = false;
                break;
            }
        }
        // Skipped when a command stopped the file, since its later lines never ran.
        if (options.strict && ran_to_end)
            execution.check_strict(last_line);
        if (options.snapshots != nullptr) {
            std::string problem = options.snapshots->end_file();
            // A problem at the snapshot sink's end of file fails the file as a whole.
            if (!problem.empty())
                fail_whole_file(result, "snapshots: " + problem, out);
        }
        execution.finish(last_line);
    }
    // A file passes only with no failure of any kind, parse, command, strict, snapshot or unload.
    result.passed = result.failures.empty();
    return result;
}

ScenarioFileResult run_scenario_file(const std::string& path, const ScenarioRunOptions& options,
                                     std::ostream& out) {
    // A folder opens as a file on some systems and fails only at the read,
    // so the read is checked too: a file that cannot be read is no pass.
    std::string text;
    // Binary mode keeps the text byte for byte.
    std::FILE* in = std::fopen(path.c_str(), "rb");
    bool read = in != nullptr;
    while (read) {
        char block[4096];
        std::size_t got = std::fread(block, 1, sizeof block, in);
        text.append(block, got);
        // A short block ends the loop; ferror then tells end of file from a failed read. A
        // 5000-byte file reads 4096 bytes, then 904, and stops with the read intact.
        if (got < sizeof block) {
            read = std::ferror(in) == 0;
            break;
        }
    }
    // errno is kept before fclose can change it.
    int error = errno;
    if (in != nullptr)
        std::fclose(in);
    if (!read) {
        ScenarioFileResult result;
        result.path = path;
        fail_whole_file(result, std::string("cannot read: ") + std::strerror(error), out);
        return result;
    }
    return run_scenario_text(text, path, options, out);
}

ScenarioRunResults run_scenario_files(const std::vector<std::string>& paths,
                                      const ScenarioRunOptions& options, std::ostream& out) {
    ScenarioRunResults results;
    // Every file runs, even after failures, and prints its FAIL lines as it goes.
    for (const std::string& path : paths)
        results.files.push_back(run_scenario_file(path, options, out));
    out << "checks: " << results.checks_passed() << " passed, " << results.checks_failed()
        << " failed\n";
    // endl flushes the closing line.
    out << results.files_passed() << " passed, " << results.files_failed() << " failed"
        << std::endl;
    return results;
}
