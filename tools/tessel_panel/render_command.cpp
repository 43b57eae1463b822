/*
 * Runs the render command. It loads the fonts, builds the PNG sink and a reference-comparing
 * wrapper around it, and points the run at the wrapper only when a reference folder is given. It
 * then runs the scenario files and lists every picture written, followed by any --update lines.
 */
#include "tools/tessel_panel/render_command.h"

#include "host/render/font_files.h"
#include "tools/tessel_panel/png_snapshots.h"
#include "tools/tessel_panel/reference_pictures.h"

std::optional<ScenarioRunResults>
run_render_command(const std::vector<std::string>& files, ScenarioRunOptions options,
                   const std::string& out_dir, const std::string& fonts_dir,
                   const ReferenceOptions& references, std::ostream& out, std::ostream& err) {
    FontSet fonts;
    if (std::string problem = load_default_fonts(fonts, fonts_dir); !problem.empty()) {
        err << "tessel-panel: " << problem << "\n";
        return std::nullopt;
    }
    PngSnapshots snapshots(out_dir, std::move(fonts));
    ReferencePictures compared(snapshots, out_dir, references);
    // Both sinks are built either way. With no reference folder the wrapper goes unused, and its
    // update_lines are empty.
    options.snapshots = references.dir.empty() ? static_cast<SnapshotSink*>(&snapshots) : &compared;
    ScenarioRunResults results = run_scenario_files(files, options, out);
    // snapshots records the files even when the wrapper took them, so this one list covers both
    // cases.
    for (const std::string& path : snapshots.written())
        out << "wrote " << path << "\n";
    for (const std::string& line : compared.update_lines())
        out << line << "\n";
    return results;
}
