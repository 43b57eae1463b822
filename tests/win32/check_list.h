// The Windows tests' checks. No test framework is built for mingw here, so
// each program keeps its own count and ends with the runner's closing line.
#pragma once

#include <cstdio>
#include <string>

class CheckList {
  public:
    // Prints a failure naming `what`; true when `ok`.
    bool expect(bool ok, const std::string& what) {
        if (ok) {
            ++passed_;
        } else {
            ++failed_;
            std::printf("FAIL %s\n", what.c_str());
        }
        return ok;
    }
    template <typename T>
    bool expect_equal(const T& got, const T& expected, const std::string& what) {
        return expect(got == expected,
                      what + ": expected " + describe(expected) + ", got " + describe(got));
    }
    // "N passed, N failed"; the exit status. A program that checked nothing
    // has failed.
    int finish() {
        std::printf("%d passed, %d failed\n", passed_, failed_);
        if (passed_ + failed_ == 0)
            std::printf("FAIL nothing was checked\n");
        std::fflush(stdout);
        return failed_ == 0 && passed_ > 0 ? 0 : 1;
    }

  private:
    static std::string describe(const std::string& text) { return "\"" + text + "\""; }
    template <typename T> static std::string describe(const T& value) {
        return std::to_string(value);
    }

    int passed_ = 0;
    int failed_ = 0;
};
