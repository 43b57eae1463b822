// tessel-panel: the panel host on the command line.
//
//   tessel-panel run FILE|DIR... [--modules DIR] [--trace] [--plain-trace] [--strict]
//                    [--old-host] [--report junit|json FILE]... [--coverage]
//   tessel-panel render FILE|DIR... --out DIR [--fonts DIR] [--modules DIR] [--trace]
//                    [--plain-trace] [--strict] [--report junit|json FILE]... [--coverage]
//                    [--compare REFDIR [--tolerance N] [--update]]
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/runtime/module_call.h"
#include "host/runtime/process_environment.h"
#include "host/scenario/scenario_coverage.h"
#include "host/scenario/scenario_paths.h"
#include "host/scenario/scenario_runner.h"
#include "tools/tessel_panel/reference_options.h"
#include "tools/tessel_panel/report_files.h"
#ifdef TESSEL_HAVE_RENDER
#include "tools/tessel_panel/render_command.h"
#endif

namespace {

// Goes to standard output, with exit 0, for --help, -h or help. For every usage mistake it goes to
// standard error after the problem, with exit status 2.
constexpr const char* USAGE =
    "usage: tessel-panel run FILE|DIR... [--modules DIR] [--trace] [--plain-trace]\n"
    "                        [--strict] [--old-host] [--report junit|json FILE]...\n"
    "                        [--coverage]\n"
    "\n"
    "Runs each scenario file from freshly loaded gauge modules and prints\n"
    "FAIL lines for failed checks, then \"checks: N passed, N failed\" and\n"
    "\"N passed, N failed\" (files). A folder stands for the .scn files in it\n"
    "and below, in path order.\n"
    "\n"
    "  --modules DIR  where the gauge modules are (default: the modules folder\n"
    "                 beside the folder of this program)\n"
    "  --trace        print every key event, sound, message box and\n"
    "                 single-element call as it happens, after the scenario line\n"
    "                 that caused it and the host tick (\"12 t=37 key 0x10133:1\");\n"
    "                 a click that reaches no mouse area says so\n"
    "                 (\"12 t=37 click 10 10: no area\")\n"
    "  --plain-trace  the trace as older builds print it: no line, no tick, no\n"
    "                 click notes (\"key 0x10133:1\"); implies --trace\n"
    "  --strict       a file also fails when it checks nothing, or when it ends\n"
    "                 with key events, sounds or message boxes that no expect\n"
    "                 looked at\n"
    "  --old-host     (Windows) call the modules as an old simulator does: x87\n"
    "                 unit at single precision, stack aligned only to 4 bytes,\n"
    "                 each module loaded away from its preferred base\n"
    "  --report junit FILE\n"
    "                 also write the results as JUnit XML: one test case per\n"
    "                 file, a failed one's FAIL lines in its failure\n"
    "  --report json FILE\n"
    "                 also write the results as JSON: per file its path, whether\n"
    "                 it passed and its failures (line, message, expected, got)\n"
    "  --coverage     end with \"coverage: A of B mouse areas, C of D element\n"
    "                 callbacks\" over the gauges loaded, then a \"not reached:\"\n"
    "                 line for each area and element callback no file reached\n"
    "\n"
    "usage: tessel-panel render FILE|DIR... --out DIR [--fonts DIR] [--modules DIR]\n"
    "                           [--trace] [--plain-trace] [--strict]\n"
    "                           [--report junit|json FILE]... [--coverage]\n"
    "                           [--compare REFDIR [--tolerance N] [--update]]\n"
    "\n"
    "Runs the files as `run` does and draws the panel at each `snapshot NAME`:\n"
    "DIR/<file name>/NAME.png, and all of a file's snapshots in strip.png.\n"
    "Under `run`, snapshots take no picture.\n"
    "\n"
    "  --out DIR      where the pictures go (made if missing)\n"
    "  --fonts DIR    the folder of the Liberation fonts, which must hold them\n"
    "                 (default: found at build time, or under\n"
    "                 /usr/share/fonts/truetype/liberation*)\n"
    "  --compare REFDIR\n"
    "                 compare each snapshot with the PNG at the same path below\n"
    "                 REFDIR; one that differs fails its line and leaves\n"
    "                 NAME.diff.png beside it (differing pixels in magenta on a\n"
    "                 dimmed copy); a missing reference fails too\n"
    "  --tolerance N  let each channel differ by up to N (0 to 255; default 0)\n"
    "  --update       write every reference that is missing, unreadable or\n"
    "                 differs, and list them\n"
    "\n"
    "Scenario files name variables, key events and elements by number or by\n"
    "name; the language is described in docs/scenario-language.md.\n";

// An empty problem prints the usage alone, as happens for a bare invocation.
int usage_error(const std::string& problem) {
    if (!problem.empty())
        std::cerr << "tessel-panel: " << problem << "\n";
    std::cerr << USAGE;
    return 2;
}

// build/bin/tessel-panel looks in build/modules.
std::string default_modules_dir() {
    // Strips the program's file name, then its folder: /x/build/bin/tessel-panel gives
    // /x/build/modules. With one separator, bin/tessel-panel keeps bin as the parent and gives
    // bin/modules. With no separator, or no known path, the result is modules, relative to the
    // working folder.
    std::string exe = program_file_path();
    std::size_t bin_end = exe.find_last_of("/\\");
    if (exe.empty() || bin_end == std::string::npos)
        return "modules";
    std::string bin_dir = exe.substr(0, bin_end);
    std::string parent = bin_dir.substr(0, bin_dir.find_last_of("/\\"));
    return parent + "/modules";
}

// One line, no usage: the command was well formed.
int input_error(const std::string& problem) {
    // Used for values, files or reports that are wrong on a well-formed command line, where the
    // usage text would not help; the status is still 2, as for usage errors.
    std::cerr << "tessel-panel: " << problem << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    use_plain_standard_output();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usage_error("");
    // Help is recognised only as the first argument. Later on, --help and -h are unknown options
    // and help is taken as a file.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << USAGE;
        return 0;
    }
    // Only the first argument is the command; after it, options and files may come in any order
    // and mix.
    bool render = args[0] == "render";
    if (args[0] != "run" && !render)
        return usage_error("unknown command \"" + args[0] + "\"");
    std::string out_dir;
    std::string fonts_dir;

    ScenarioRunOptions options;
    std::vector<std::string> files;
    ReportFiles reports;
    ReferenceOptions references;
    bool modules_given = false;
    bool coverage = false;
    // The compare, tolerance and update options are accepted under run too. They are refused only
    // by references.check, once every option is known.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--modules") {
            if (i + 1 == args.size())
                return usage_error("--modules needs a folder");
            options.modules_dir = args[++i];
            modules_given = true;
        } else if (args[i] == "--report") {
            // Both the kind and the file must follow, so --report as the last or second-to-last
            // argument makes i + 2 reach the end. The option may repeat, each time adding a
            // report.
            if (i + 2 >= args.size())
                return usage_error("--report needs a kind (junit or json) and a file");
            if (std::string problem = reports.add(args[i + 1], args[i + 2]); !problem.empty())
                return usage_error(problem);
            i += 2;
        } else if (args[i] == "--trace") {
            options.trace = true;
        } else if (args[i] == "--plain-trace") {
            // Plain trace turns tracing on as well, whichever of the two options comes first.
            options.trace = options.plain_trace = true;
        } else if (args[i] == "--strict") {
            options.strict = true;
        } else if (args[i] == "--coverage") {
            coverage = true;
        } else if (args[i] == "--compare" || args[i] == "--tolerance") {
            if (i + 1 == args.size())
                return usage_error(
                    args[i] + (args[i] == "--compare" ? " needs a folder" : " needs a number"));
            if (std::string problem = references.set(args[i], args[i + 1]); !problem.empty())
                return input_error(problem);
            ++i;
        } else if (args[i] == "--update") {
            references.update = true;
        } else if (args[i] == "--old-host") {
            // enable_old_host_calls decides; when it answers false, the option is refused with the
            // usage.
            if (!enable_old_host_calls())
                return usage_error("--old-host is for the Windows build");
        } else if (render && (args[i] == "--out" || args[i] == "--fonts")) {
            if (i + 1 == args.size())
                return usage_error(args[i] + " needs a folder");
            (args[i] == "--out" ? out_dir : fonts_dir) = args[i + 1];
            ++i;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return usage_error("unknown option \"" + args[i] + "\"");
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty())
        return usage_error("no scenario file given");
#ifdef TESSEL_HAVE_RENDER
    // The need for --out is checked only in builds that can render; other builds refuse render
    // outright.
    if (render && out_dir.empty())
        return usage_error("render needs --out DIR");
#else
    if (render) {
        std::cerr << "tessel-panel: this build draws no pictures (it was built without the "
                     "stb headers of libstb-dev)\n";
        return 2;
    }
#endif
    // Checked after the loop because --tolerance and --update may come before --compare on the
    // line.
    if (std::string problem = references.check(render); !problem.empty())
        return input_error(problem);
    // Folders become the .scn files under them. An expansion error stops the program before any
    // report file is opened.
    ScenarioPaths paths = expand_scenario_paths(files);
    if (!paths.error.empty())
        return input_error(paths.error);
    // Report files are checked and opened before any scenario runs, so a bad report path ends the
    // program with status 2 instead of after the run.
    if (std::string problem = reports.check_paths(paths.files); !problem.empty())
        return input_error(problem);
    if (std::string problem = reports.open_all(); !problem.empty())
        return input_error(problem);
    // Filled in only after parsing, so an explicit --modules anywhere on the line wins.
    if (!modules_given)
        options.modules_dir = default_modules_dir();
    ScenarioCoverage reached;
    // The runner records into reached through this pointer; reached stays in scope until it is
    // written below.
    if (coverage)
        options.coverage = &reached;

    std::optional<ScenarioRunResults> results;
#ifdef TESSEL_HAVE_RENDER
    // Render gives no results when it cannot start, and that ends the program with status 2.
    // Otherwise its results stand and run_scenario_files is not called.
    if (render) {
        results = run_render_command(paths.files, options, out_dir, fonts_dir, references,
                                     std::cout, std::cerr);
        if (!results)
            return 2;
    }
#endif
    // Taken for run, and never for render in a build that has rendering, since results was set
    // above.
    if (!results)
        results = run_scenario_files(paths.files, options, std::cout);
    // Coverage goes to standard output after the runner's own output and before the report files
    // are written.
    if (coverage)
        reached.write(std::cout);
    // A report that cannot be written turns the status into 2, even when every file passed.
    if (std::string problem = reports.write_all(*results); !problem.empty())
        return input_error(problem);
    return results->exit_status();
}
