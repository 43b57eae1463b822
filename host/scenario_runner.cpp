#include "host/scenario_runner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "host/c_text.h"
#include "host/number_literal.h"
#include "host/panel_session.h"
#include "host/real_match.h"
#include "host/scenario_parser.h"
#include "platform/platform_control.h"

namespace {

constexpr const char* SHARED_BLOCK_NAME = "TesselTRP";
constexpr uint32_t ANY_KIND = UINT32_MAX;
constexpr const char* NO_GAUGE = "no gauge loaded";

std::string hex_word(uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", word);
    return text;
}

template <typename T, typename Format>
std::string join(const std::vector<T>& items, Format format) {
    if (items.empty())
        return "(none)";
    std::string text;
    for (const T& item : items) {
        if (!text.empty())
            text += ' ';
        text += format(item);
    }
    return text;
}

std::string same(const std::string& text) {
    return text;
}

// Whether `wanted` occurs in `got` in order, other items between allowed.
template <typename T>
bool in_order_among(const std::vector<T>& wanted, const std::vector<T>& got) {
    std::size_t next = 0;
    for (const T& item : got) {
        if (next < wanted.size() && item == wanted[next])
            ++next;
    }
    return next == wanted.size();
}

// A long list with runs of one item written once with their count:
// "0x10210:1 x40".
template <typename T, typename Format>
std::string join_runs(const std::vector<T>& items, Format format) {
    if (items.empty())
        return "(none)";
    std::string text;
    for (std::size_t i = 0; i < items.size();) {
        std::size_t run = 1;
        while (i + run < items.size() && items[i + run] == items[i])
            ++run;
        if (!text.empty())
            text += ' ';
        text += format(items[i]);
        if (run > 1)
            text += " x" + std::to_string(run);
        i += run;
    }
    return text;
}

class ScenarioExecution {
  public:
    ScenarioExecution(const std::string& file, const ScenarioRunOptions& options, std::ostream& out)
        : file_(file), out_(out), session_(options.modules_dir) {
        // Observations, message boxes included, are printed with --trace
        // only: otherwise the output is the FAIL lines and the count.
        if (options.trace)
            panel_.log().set_trace(&out);
    }

    // False when the file cannot go on past this command.
    bool run(const ScenarioCommand& command);
    // Unloads every module and reports what the host found on the way.
    void finish(int last_line);
    bool failed() const { return failed_; }
    void set_snapshots(SnapshotSink* sink) { snapshots_ = sink; }

  private:
    void report(int line, const std::string& message) {
        failed_ = true;
        out_ << "FAIL " << file_ << ":" << line << ": " << message << '\n' << std::flush;
    }
    void check(int line, bool ok, const std::string& expected, const std::string& got) {
        if (!ok)
            report(line, "expected " + expected + ", got " + got);
    }
    void report_complaints(int line);

    // The element at INDEX of the current gauge, or a failed check saying
    // why there is none.
    ElementSlot* element(int line, GaugeInstance* gauge, uint32_t index, uint32_t kind,
                         const std::string& expected);
    bool run_command(const ScenarioCommand& command);
    void check_element(const ScenarioCommand& command, GaugeInstance* gauge);

    std::string file_;
    std::ostream& out_;
    PanelSession session_;
    Panel& panel_ = session_.panel();
    SnapshotSink* snapshots_ = nullptr;
    double panel_light_ = 1.0;
    bool failed_ = false;
};

void ScenarioExecution::report_complaints(int line) {
    // A fault repeated every frame is reported once, with its count.
    std::vector<std::pair<std::string, int>> distinct;
    for (std::string& complaint : panel_.take_complaints()) {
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

ElementSlot* ScenarioExecution::element(int line, GaugeInstance* gauge, uint32_t index,
                                        uint32_t kind, const std::string& expected) {
    if (gauge == nullptr) {
        check(line, false, expected, NO_GAUGE);
        return nullptr;
    }
    ElementSlot* slot = gauge->slot_at(index);
    if (slot == nullptr) {
        check(line, false, expected,
              "no element " + std::to_string(index) + " (" + gauge->name + "'s root has " +
                  std::to_string(gauge->root_child_count()) + " children)");
        return nullptr;
    }
    if (kind != ANY_KIND && slot->element->kind != kind) {
        check(line, false, expected,
              "element " + std::to_string(index) + " is a " +
                  element_kind_name(slot->element->kind));
        return nullptr;
    }
    return slot;
}

bool ScenarioExecution::run(const ScenarioCommand& command) {
    bool go_on = run_command(command);
    report_complaints(command.line);
    for (const std::string& problem : session_.take_problems())
        report(command.line, problem);
    return go_on;
}

void ScenarioExecution::finish(int last_line) {
    panel_.unload_all();
    report_complaints(last_line);
}

bool ScenarioExecution::run_command(const ScenarioCommand& command) {
    const int line = command.line;
    switch (command.kind) {
    case CommandKind::fault_resource:
        platform_fault_missing_resource(command.name.c_str());
        return true;
    case CommandKind::fault_sound_device:
        platform_fault_sound_device(1);
        return true;
    case CommandKind::fault_play:
        platform_fault_play(1);
        return true;
    case CommandKind::fault_shared_block:
        platform_fault_shared_block(1);
        return true;
    case CommandKind::gauge:
        if (std::string error = session_.load_gauge(command.name); !error.empty()) {
            report(line, error);
            return false;
        }
        return true;
    case CommandKind::use:
        if (panel_.use(command.name))
            return true;
        report(line, "no gauge " + command.name + " is loaded");
        return false;
    case CommandKind::var_real:
        panel_.variables().set_real(command.token, command.real);
        return true;
    case CommandKind::var_raw:
        panel_.variables().set_raw(command.token, command.raw);
        return true;
    case CommandKind::frame:
        // A host fault stops the frames: the same report a thousand times
        // says no more than once.
        for (uint32_t i = 0; i < command.count && !panel_.has_complaints(); ++i)
            session_.step();
        return true;
    case CommandKind::aircraft_start:
        if (std::string error = session_.start_aircraft(command.name); !error.empty()) {
            report(line, error);
            return false;
        }
        return true;
    case CommandKind::aircraft_stop:
        session_.stop_aircraft();
        return true;
    case CommandKind::light:
        panel_light_ = command.real;
        return true;
    case CommandKind::snapshot:
        if (snapshots_ != nullptr) {
            std::string problem = snapshots_->take(command.name, panel_, panel_light_);
            if (!problem.empty())
                report(line, "snapshot " + command.name + ": " + problem);
        }
        return true;
    case CommandKind::expect_events_include: {
        std::vector<KeyEventRecord> got = panel_.log().take_key_events();
        check(line, in_order_among(command.events, got),
              "events including " + join(command.events, format_key_event),
              join_runs(got, format_key_event));
        return true;
    }
    case CommandKind::expect_sounds_include: {
        std::vector<std::string> got = panel_.log().take_sounds();
        check(line, in_order_among(command.names, got),
              "sounds including " + join(command.names, same), join_runs(got, same));
        return true;
    }
    case CommandKind::expect_events: {
        std::vector<KeyEventRecord> got = panel_.log().take_key_events();
        check(line, got == command.events, "events " + join(command.events, format_key_event),
              join(got, format_key_event));
        return true;
    }
    case CommandKind::expect_sounds: {
        std::vector<std::string> got = panel_.log().take_sounds();
        check(line, got == command.names, "sounds " + join(command.names, same), join(got, same));
        return true;
    }
    case CommandKind::expect_messages: {
        std::vector<MessageBoxRecord> got = panel_.log().take_message_boxes();
        check(line, got == command.messages,
              "messages " + join(command.messages, format_message_box),
              join(got, format_message_box));
        return true;
    }
    case CommandKind::expect_block: {
        int32_t value = 0;
        bool exists = platform_shared_block_peek(SHARED_BLOCK_NAME, &value) != 0;
        std::string expected =
            "block " + (command.block_none ? std::string("none")
                                           : std::to_string(static_cast<int32_t>(command.word)));
        std::string got = exists ? std::to_string(value) : "none";
        bool ok =
            command.block_none ? !exists : exists && static_cast<uint32_t>(value) == command.word;
        check(line, ok, expected, got);
        return true;
    }
    case CommandKind::expect_var: {
        double got = panel_.variables().real(command.token);
        char token[16];
        std::snprintf(token, sizeof token, "0x%X", command.token);
        check(line, reals_match(command.real, got),
              std::string("var ") + token + " " + format_real(command.real), format_real(got));
        return true;
    }
    default:
        break;
    }

    // The rest belongs to the current gauge. A check without one fails as
    // any check does; a routine or click without one stops the file.
    GaugeInstance* gauge = panel_.current();
    bool acts = command.kind == CommandKind::click || command.kind == CommandKind::kill ||
                command.kind == CommandKind::install || command.kind == CommandKind::initialize;
    if (acts && gauge == nullptr) {
        report(line, "no gauge is loaded");
        return false;
    }
    switch (command.kind) {
    case CommandKind::click:
        panel_.click(*gauge, command.x, command.y);
        return true;
    case CommandKind::kill:
        panel_.kill(*gauge);
        return true;
    case CommandKind::install:
        panel_.install(*gauge, 0);
        return true;
    case CommandKind::initialize:
        panel_.initialize(*gauge);
        return true;
    case CommandKind::expect_calls: {
        std::string expected = "calls " + join(command.calls, format_element_call);
        if (gauge == nullptr) {
            check(line, false, expected, NO_GAUGE);
            return true;
        }
        std::vector<ElementCallRecord> got = panel_.log().take_element_calls(gauge->name);
        check(line, got == command.calls, expected, join(got, format_element_call));
        return true;
    }
    default:
        check_element(command, gauge);
        return true;
    }
}

void ScenarioExecution::check_element(const ScenarioCommand& command, GaugeInstance* gauge) {
    const int line = command.line;
    const std::string index = std::to_string(command.index);
    switch (command.kind) {
    case CommandKind::expect_text: {
        std::string expected = "text " + index + " " + c_quote(command.text);
        ElementSlot* slot = element(line, gauge, command.index, KIND_STRING, expected);
        if (slot == nullptr)
            return;
        if (!slot->text) {
            check(line, false, expected, "no text buffer (the gauge was never initialized)");
            return;
        }
        std::size_t length = strnlen(slot->text.get(), slot->text_size);
        std::string got(slot->text.get(), length);
        if (length == slot->text_size) {
            check(line, false, expected, c_quote(got) + " without its terminating zero");
            return;
        }
        check(line, got == command.text, expected, c_quote(got));
        return;
    }
    case CommandKind::expect_color: {
        std::string expected = "color " + index + " " + hex_word(command.word);
        ElementSlot* slot = element(line, gauge, command.index, KIND_STRING, expected);
        if (slot == nullptr)
            return;
        uint32_t got = reinterpret_cast<StringElement*>(slot->element)->text_color;
        check(line, got == command.word, expected, hex_word(got));
        return;
    }
    case CommandKind::expect_hidden: {
        std::string expected = "hidden " + index + " " + std::to_string(command.word);
        ElementSlot* slot = element(line, gauge, command.index, ANY_KIND, expected);
        if (slot == nullptr)
            return;
        uint32_t got = (slot->element->image_flags & ELEMENT_HIDDEN) != 0 ? 1 : 0;
        check(line, got == command.word, expected, std::to_string(got));
        return;
    }
    case CommandKind::expect_image:
    case CommandKind::expect_return: {
        bool icon = command.kind == CommandKind::expect_image;
        std::string expected =
            (icon ? "image " : "return ") + index + " " + format_real(command.real);
        ElementSlot* slot =
            element(line, gauge, command.index, icon ? KIND_ICON : KIND_STRING, expected);
        if (slot == nullptr)
            return;
        if (!slot->last_result) {
            check(line, false, expected, "no result (its callback has not run)");
            return;
        }
        check(line, reals_match(command.real, *slot->last_result), expected,
              format_real(*slot->last_result));
        return;
    }
    default:
        report(line, "internal: command not handled");
        return;
    }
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
        ScenarioExecution execution(file_name, options, out);
        execution.set_snapshots(options.snapshots);
        if (options.snapshots != nullptr)
            options.snapshots->begin_file(file_name);
        int last_line = 0;
        for (const ScenarioCommand& command : parsed.commands) {
            last_line = command.line;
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
        if (got < sizeof block) {
            read = std::ferror(in) == 0;
            break;
        }
    }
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
    return failed == 0 ? 0 : 1;
}
