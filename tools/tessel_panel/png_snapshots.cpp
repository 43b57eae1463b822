/*
 * Writes each scenario's snapshots as PNG files into a folder named after the scenario file's
 * stem. At the end of each file it also writes a captioned strip of them. Calls come as
 * begin_file, any number of take calls, then end_file. pictures_ and names_ belong to the current
 * file, while folder_owners_ and written_ carry over the whole run.
 */
#include "tools/tessel_panel/png_snapshots.h"

#include <filesystem>
#include <system_error>

#include "host/render/png_output.h"
#include "host/runtime/panel.h"

namespace fs = std::filesystem;

PngSnapshots::PngSnapshots(std::string out_dir, FontSet fonts)
    : out_dir_(std::move(out_dir)), renderer_(std::move(fonts)) {}

void PngSnapshots::begin_file(const std::string& path) {
    file_path_ = path;
    // Only the stem is used, so a/gear.scn and b/gear.scn both map to OUT/gear; take decides which
    // file owns that folder.
    file_dir_ = (fs::path(out_dir_) / fs::path(path).stem()).string();
    pictures_.clear();
    names_.clear();
}

std::string PngSnapshots::take(const std::string& name, const Panel& panel, double panel_light) {
    // Two files of one name (in different folders) share a picture folder:
    // the first keeps it, the later one's snapshots fail rather than overwrite.
    const auto [owner, first] = folder_owners_.try_emplace(file_dir_, file_path_);
    if (!first && owner->second != file_path_)
        return file_dir_ + " holds the pictures of " + owner->second +
               ", a file of the same name; render this one in a run of its own";
    if (!names_.insert(name).second)
        return "taken twice in one file; the second would overwrite the first";
    std::error_code error;
    fs::create_directories(file_dir_, error);
    if (error)
        return "cannot make " + file_dir_ + ": " + error.message();

    // Set before each render, because the light can differ between snapshots of one file.
    renderer_.options().panel_light = panel_light;
    Framebuffer picture;
    renderer_.render_panel(panel, picture);
    std::string problems;
    for (const std::string& problem : renderer_.take_problems())
        problems += (problems.empty() ? "" : "; ") + problem;
    if (!problems.empty())
        return problems;
    // Checked after the renderer's problems, so those take precedence over the empty-panel
    // message.
    if (picture.width() == 0)
        return "no gauge to draw";

    std::string path = (fs::path(file_dir_) / (name + ".png")).string();
    if (std::string written = write_png(picture, path); !written.empty())
        return written;
    written_.push_back(path);
    // Kept only after the PNG was written, so the strip holds only pictures that exist on disk.
    pictures_.push_back({name, std::move(picture)});
    return {};
}

std::string PngSnapshots::end_file() {
    // A snapshot named "strip" keeps its name: the file gets no contact sheet.
    if (pictures_.empty() || names_.count(STRIP_NAME) != 0)
        return {};
    Framebuffer strip = compose_strip(pictures_, renderer_.fonts());
    std::string path = (fs::path(file_dir_) / (std::string(STRIP_NAME) + ".png")).string();
    // Cleared before the write, so a failed strip leaves no pictures behind for this file.
    pictures_.clear();
    if (std::string written = write_png(strip, path); !written.empty())
        return written;
    written_.push_back(path);
    return {};
}
