// tessel-panel: the panel host on the command line.
//
//   tessel-panel run FILE... [--modules DIR] [--trace] [--old-host]
//   tessel-panel render FILE... --out DIR [--fonts DIR] [--modules DIR] [--trace]
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "host/module_call.h"
#include "host/process_environment.h"
#include "host/scenario_runner.h"
#ifdef TESSEL_HAVE_RENDER
#include "tools/tessel_panel/render_command.h"
#endif

namespace {

constexpr const char* USAGE =
    "usage: tessel-panel run FILE... [--modules DIR] [--trace] [--old-host]\n"
    "\n"
    "Runs each scenario file from freshly loaded gauge modules and prints\n"
    "FAIL lines for failed checks, then \"N passed, N failed\".\n"
    "\n"
    "  --modules DIR  where the gauge modules are (default: the modules folder\n"
    "                 beside the folder of this program)\n"
    "  --trace        print every key event, sound, message box and\n"
    "                 single-element call as it happens\n"
    "  --old-host     (Windows) call the modules as an old simulator does: x87\n"
    "                 unit at single precision, stack aligned only to 4 bytes,\n"
    "                 each module loaded away from its preferred base\n"
    "\n"
    "usage: tessel-panel render FILE... --out DIR [--fonts DIR] [--modules DIR] [--trace]\n"
    "\n"
    "Runs the files as `run` does and draws the panel at each `snapshot NAME`:\n"
    "DIR/<file name>/NAME.png, and all of a file's snapshots in strip.png.\n"
    "Under `run`, snapshots take no picture.\n"
    "\n"
    "  --out DIR      where the pictures go (made if missing)\n"
    "  --fonts DIR    the Liberation fonts (default: found at build time, or\n"
    "                 under /usr/share/fonts/truetype/liberation*)\n";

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
    bool render = args[0] == "render";
    if (args[0] != "run" && !render)
        return usage_error("unknown command \"" + args[0] + "\"");
    std::string out_dir;
    std::string fonts_dir;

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
        } else if (args[i] == "--old-host") {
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
    if (!modules_given)
        options.modules_dir = default_modules_dir();
    if (render) {
#ifdef TESSEL_HAVE_RENDER
        if (out_dir.empty())
            return usage_error("render needs --out DIR");
        return run_render_command(files, options, out_dir, fonts_dir, std::cout, std::cerr);
#else
        std::cerr << "tessel-panel: this build draws no pictures (it was built without the "
                     "stb headers of libstb-dev)\n";
        return 2;
#endif
    }

    return run_scenario_files(files, options, std::cout);
}
