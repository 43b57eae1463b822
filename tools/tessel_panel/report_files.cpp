/*
 * Holds the --report files in the order they were added. Callers add kinds, then check the paths
 * against the scenario files, then open every file before the run, then write and close every file
 * from its results. The FILE handles opened by open_all stay in reports_ until write_all or the
 * destructor closes them.
 */
#include "tools/tessel_panel/report_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/scenario/run_reports.h"

namespace fs = std::filesystem;

namespace {

// Whether two paths name one file: the same file where both exist (links
// and other spellings alike), the same absolute path otherwise.
bool same_file(const std::string& a, const std::string& b) {
    // The error_code overloads throw nothing; each call below resets error.
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error))
        return fs::equivalent(a, b, error);
    // Where a file is missing, equivalent cannot be used. weakly_canonical resolves the existing
    // prefix and normalises the rest, so "a/../r.xml" and "r.xml" compare equal.
    const fs::path left = fs::weakly_canonical(a, error);
    const fs::path right = fs::weakly_canonical(b, error);
    // Any failure counts as different files.
    return !error && left == right;
}

} // namespace

ReportFiles::~ReportFiles() {
    // Closes whatever open_all left open when write_all never ran, including the files opened
    // before a failing one.
    for (Report& report : reports_) {
        if (report.file != nullptr)
            std::fclose(report.file);
    }
}

std::string ReportFiles::add(const std::string& kind, const std::string& path) {
    if (kind != "junit" && kind != "json")
        return "unknown report kind \"" + kind + "\" (junit or json)";
    // At most one report of each kind, so reports_ never holds more than two entries.
    for (const Report& report : reports_) {
        if (report.kind == kind)
            return "--report " + kind + " given twice";
    }
    reports_.push_back({kind, path, nullptr});
    return {};
}

std::string ReportFiles::check_paths(const std::vector<std::string>& scenario_files) const {
    for (std::size_t i = 0; i < reports_.size(); ++i) {
        const Report& report = reports_[i];
        for (const std::string& file : scenario_files) {
            if (same_file(report.path, file))
                return "report " + report.path + " is the scenario file " + file +
                       "; writing it would destroy the file";
        }
        // Each pair is compared once, j after i.
        for (std::size_t j = i + 1; j < reports_.size(); ++j) {
            if (same_file(report.path, reports_[j].path))
                return "--report " + report.kind + " and --report " + reports_[j].kind +
                       " name the same file " + report.path;
        }
    }
    return {};
}

std::string ReportFiles::open_all() {
    for (Report& report : reports_) {
        // "wb" creates or truncates the file, which is why the clashes found by check_paths must
        // be refused first. Files opened before a failure stay open.
        report.file = std::fopen(report.path.c_str(), "wb");
        if (report.file == nullptr)
            return "cannot write report " + report.path + ": " + std::strerror(errno);
    }
    return {};
}

std::string ReportFiles::write_all(const ScenarioRunResults& results) {
    std::string problem;
    for (Report& report : reports_) {
        const std::string text =
            report.kind == "junit" ? junit_report(results) : json_report(results);
        // fclose runs even after a short write. The file counts as written only when both the
        // write and the close succeed.
        bool written = std::fwrite(text.data(), 1, text.size(), report.file) == text.size();
        written = std::fclose(report.file) == 0 && written;
        report.file = nullptr;
        // Every file is still written and closed; only the first problem is kept.
        if (!written && problem.empty())
            problem = "cannot write report " + report.path + ": " + std::strerror(errno);
    }
    return problem;
}
