// Scenario files in a temporary folder of the test's own, and the
// tessel-panel program run on them.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// Each test gets a folder named from the process id, made in SetUp and removed with everything in
// it in TearDown, so tests in one process reuse the path one after another and start empty.
class ScenarioFiles : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tessel-runner-test-" + std::to_string(static_cast<long>(getpid())));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // `name` may hold folders; they are made.
    std::string write(const std::string& name, const std::string& text) {
        fs::path path = dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path.string();
    }

    fs::path dir;
};

struct ProgramRun {
    int status;
    std::string output;
};

inline ProgramRun run_program(const std::string& arguments) {
    // With 2>&1 the shell sends standard error into the pipe too, so output holds the program's
    // error messages along with its results.
    std::string command = std::string(TESSEL_PANEL_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    int status = pclose(pipe);
    // A program ended by a signal gives -1 rather than an exit code, so tests that expect 1 or 2
    // fail on a crash.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
