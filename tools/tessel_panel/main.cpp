// tessel-panel: the panel host on the command line.
//
//   tessel-panel run FILE... [--modules DIR] [--trace]
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "host/process_environment.h"
#include "host/scenario_runner.h"

namespace {

constexpr const char* USAGE =
    "usage: tessel-panel run FILE... [--modules DIR] [--trace]\n"
    "\n"
    "Runs each scenario file from freshly loaded gauge modules and prints\n"
    "FAIL lines for failed checks, then \"N passed, N failed\".\n"
    "\n"
    "  --modules DIR  where the gauge modules are (default: the modules folder\n"
    "                 beside the folder of this program)\n"
    "  --trace        print every key event, sound, message box and\n"
    "                 single-element call as it happens\n";

int usage_error(const std::string& problem) {
    if (!problem.empty())
        std::cerr << "tessel-panel: " << problem << "\n";
    std::cerr << USAGE;
    return 2;
}

// build/bin/tessel-panel looks in build/modules.
std::string default_modules_dir() {
    std::string exe = program_file_path();
    std::size_t bin_end = exe.find_last_of("/\\");
    if (exe.empty() || bin_end == std::string::npos)
        return "modules";
    std::string bin_dir = exe.substr(0, bin_end);
    std::string parent = bin_dir.substr(0, bin_dir.find_last_of("/\\"));
    return parent + "/modules";
}

} // namespace

int main(int argc, char** argv) {
    use_plain_standard_output();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usage_error("");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << USAGE;
        return 0;
    }
    if (args[0] != "run")
        return usage_error("unknown command \"" + args[0] + "\"");

    ScenarioRunOptions options;
    std::vector<std::string> files;
    bool modules_given = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--modules") {
            if (i + 1 == args.size())
                return usage_error("--modules needs a folder");
            options.modules_dir = args[++i];
            modules_given = true;
        } else if (args[i] == "--trace") {
            options.trace = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return usage_error("unknown option \"" + args[i] + "\"");
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty())
        return usage_error("no scenario file given");
    if (!modules_given)
        options.modules_dir = default_modules_dir();

    return run_scenario_files(files, options, std::cout);
}
