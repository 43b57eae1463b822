// status_block_test READER: the panel publishes its EPR LIM flag to another
// process. This program is the host; READER (tessel-block-reader) runs as a
// second process at each step and says what it finds under "TesselTRP".
#include <string>

#include "host/runtime/host_services.h"
#include "host/runtime/panel.h"
#include "platform/platform_control.h"
#include "tests/win32/check_list.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// The EPR LIM button of the autopilot panel.
constexpr int32_t epr_lim_x = 40;
constexpr int32_t epr_lim_y = 62;

// What the reader printed, without its line end; an explanation when it
// could not be run.
std::string run_reader(const std::string& reader) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out_read = nullptr;
    HANDLE out_write = nullptr;
    if (!CreatePipe(&out_read, &out_write, &inherit, 0))
        return "(no pipe)";
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out_write;
    startup.hStdError = out_write;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    std::string command = "\"" + reader + "\" TesselTRP";
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(out_write);
    std::string output;
    if (started) {
        char chunk[64];
        DWORD got = 0;
        while (ReadFile(out_read, chunk, sizeof chunk, &got, nullptr) && got > 0)
            output.append(chunk, got);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    } else {
        output = "(cannot start " + reader + ": error " + std::to_string(GetLastError()) + ")";
    }
    CloseHandle(out_read);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: status_block_test MODULES_DIR READER\n");
        return 2;
    }
    const std::string reader = argv[2];
    CheckList checks;
    auto reader_sees = [&](const std::string& expected, const std::string& when) {
        checks.expect_equal(run_reader(reader), expected, "a second process, " + when);
    };

    // No namespace: the block goes by its own name, as in the simulator.
    platform_reset();
    reader_sees("none", "before the panel is installed");
    {
        Panel panel;
        ServiceBinding services(panel);
        panel.set_modules_dir(argv[1]);
        const std::string error = panel.load_module("Tessel_AP");
        if (!checks.expect(error.empty(), "load Tessel_AP: " + error))
            return checks.finish();
        GaugeInstance& gauge = *panel.current();
        panel.start(gauge);
        reader_sees("0", "after install");

        panel.click(gauge, epr_lim_x, epr_lim_y);
        panel.run_frame();
        reader_sees("1", "after EPR LIM and a refresh");
        panel.click(gauge, epr_lim_x, epr_lim_y);
        panel.run_frame();
        reader_sees("0", "after EPR LIM again and a refresh");
        panel.click(gauge, epr_lim_x, epr_lim_y);
        panel.run_frame();

        panel.kill(gauge);
        reader_sees("1", "after kill");
        panel.unload_all();
        reader_sees("1", "after the module is unloaded, while the host lives");
        for (const std::string& complaint : panel.take_complaints())
            checks.expect(false, "host: " + complaint);
    }
    // What the end of the host process does.
    platform_reset();
    reader_sees("none", "once the host let go of the block");
    return checks.finish();
}
