// `render --compare REFDIR [--tolerance N] [--update]`: what the command line
// asks of the reference pictures, checked before any file runs.
#pragma once

#include <string>

struct ReferenceOptions {
    std::string dir; // empty: snapshots are compared with nothing
    int tolerance = 0;
    bool tolerance_given = false;
    bool update = false;

    // --compare DIR or --tolerance N; returns the one-line problem, empty
    // when the value is good.
    std::string set(const std::string& option, const std::string& value);
    // The options together: each only with --compare, --compare only under
    // render, and a folder that exists. Returns the one-line problem.
    std::string check(bool render) const;
};
