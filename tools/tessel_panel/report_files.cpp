#include "tools/tessel_panel/report_files.h"

#include <cerrno>
#include <cstring>

#include "host/run_reports.h"

ReportFiles::~ReportFiles() {
    for (Report& report : reports_) {
        if (report.file != nullptr)
            std::fclose(report.file);
    }
}

std::string ReportFiles::add(const std::string& kind, const std::string& path) {
    if (kind != "junit" && kind != "json")
        return "unknown report kind \"" + kind + "\" (junit or json)";
    for (const Report& report : reports_) {
        if (report.kind == kind)
            return "--report " + kind + " given twice";
    }
    reports_.push_back({kind, path, nullptr});
    return {};
}

std::string ReportFiles::open_all() {
    for (Report& report : reports_) {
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
        bool written = std::fwrite(text.data(), 1, text.size(), report.file) == text.size();
        written = std::fclose(report.file) == 0 && written;
        report.file = nullptr;
        if (!written && problem.empty())
            problem = "cannot write report " + report.path + ": " + std::strerror(errno);
    }
    return problem;
}
