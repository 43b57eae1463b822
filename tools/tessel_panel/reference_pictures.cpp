/*
 * ReferencePictures wraps a PngSnapshots sink. take lets that sink write the picture, then
 * compares the file it wrote with the file at the same relative path under the reference folder.
 * compare sorts each snapshot into one of four cases: a missing reference, an unreadable
 * reference, a match or a difference. Without --update, the missing, unreadable and different
 * cases return a one-line problem. With --update, those three cases go to write_reference, which
 * copies the snapshot over the reference and records a line for update_lines, alongside counters
 * kept across all files.
 */
#include "tools/tessel_panel/reference_pictures.h"

#include <filesystem>
#include <system_error>

#include "host/render/picture_compare.h"
#include "host/render/png_output.h"
#include "host/render/png_reader.h"

namespace fs = std::filesystem;

namespace {

// The noun takes an "s" unless the count is exactly 1: "1 pixel", "0 pixels", "12 pixels".
std::string count_of(uint64_t count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// Width first, for example "640x480".
std::string size_of(const Framebuffer& picture) {
    return std::to_string(picture.width()) + "x" + std::to_string(picture.height());
}

} // namespace

ReferencePictures::ReferencePictures(PngSnapshots& pictures, std::string out_dir,
                                     ReferenceOptions options)
    : pictures_(pictures), out_dir_(std::move(out_dir)), options_(std::move(options)) {}

// Only the last extension is tested, so a name such as "gauge.diff" is refused while
// "gauge.diff.x" is not.
std::string ReferencePictures::take(const std::string& name, const Panel& panel,
                                    double panel_light) {
    // NAME.diff.png is the difference picture of NAME: a snapshot of that
    // name and the difference of another would write over each other.
    if (fs::path(name).extension() == ".diff")
        return "a name ending in .diff is a difference picture's under --compare; pick another";
    // When the inner sink refuses the snapshot, nothing is compared and its problem is returned as
    // it is.
    if (std::string problem = pictures_.take(name, panel, panel_light); !problem.empty())
        return problem;
    // The snapshot just taken is the last file written.
    return compare(pictures_.written().back());
}

std::string ReferencePictures::compare(const std::string& snapshot) {
    // The reference mirrors the snapshot's place under out_dir_: snapshot "out/a/b.png" with
    // out_dir_ "out" gives relative "a/b.png" and reference "REFDIR/a/b.png".
    const fs::path relative = fs::path(snapshot).lexically_relative(out_dir_);
    const std::string reference = (fs::path(options_.dir) / relative).string();
    fs::path difference_path = snapshot;
    // "out/a/b.png" becomes "out/a/b.diff.png".
    difference_path.replace_extension(".diff.png");
    // An earlier run's difference picture would outlive what it showed.
    std::error_code error;
    // The error_code form throws nothing; a missing file or a failed removal is ignored.
    fs::remove(difference_path, error);

    // If the check itself fails, exists returns false, and the reference is treated as missing.
    if (!fs::exists(reference, error)) {
        if (options_.update)
            return write_reference(snapshot, reference, false);
        return "no reference picture " + reference + " (--update writes it)";
    }
    PngReadResult expected = read_png_file(reference);
    // Under --update an unreadable reference is overwritten and counted as updated, because the
    // file existed.
    if (!expected.error.empty()) {
        if (options_.update)
            return write_reference(snapshot, reference, true);
        return "reference " + reference + ": " + expected.error;
    }
    PngReadResult taken = read_png_file(snapshot);
    // A snapshot that cannot be read back is a problem even under --update, since there is nothing
    // sound to copy.
    if (!taken.error.empty())
        return "snapshot " + snapshot + ": " + taken.error;

    const PictureDifference difference =
        compare_pictures(taken.picture, expected.picture, options_.tolerance);
    // Only matching pictures are counted as unchanged, which is the third figure of the summary
    // line.
    if (!difference.differs()) {
        ++unchanged_count_;
        return {};
    }
    // Under --update no difference picture is written, and the reference takes the new snapshot.
    if (options_.update)
        return write_reference(snapshot, reference, true);

    // For example "12 pixels, largest channel difference 40". When the sizes differ, this is
    // wrapped as "320x200 against the reference's 640x480 (…)".
    std::string what = count_of(difference.differing_pixels, "pixel") +
                       ", largest channel difference " +
                       std::to_string(difference.largest_channel_difference);
    if (!difference.same_size) {
        what = size_of(taken.picture) + " against the reference's " + size_of(expected.picture) +
               " (" + what + ")";
    }
    std::string message = "differs from " + reference + ": " + what;
    const Framebuffer marked =
        difference_picture(taken.picture, expected.picture, options_.tolerance);
    // The comparison still fails when the difference picture cannot be written; only the message's
    // tail changes.
    if (std::string problem = write_png(marked, difference_path.string()); !problem.empty())
        return message + "; no difference picture: " + problem;
    return message + "; difference picture " + difference_path.string();
}

std::string ReferencePictures::write_reference(const std::string& snapshot,
                                               const std::string& reference, bool existed) {
    std::error_code error;
    // The reference folder may not yet have the snapshot's subfolder. create_directories reports
    // no error when the folder already exists.
    fs::create_directories(fs::path(reference).parent_path(), error);
    if (!error)
        fs::copy_file(snapshot, reference, fs::copy_options::overwrite_existing, error);
    if (error)
        return "cannot write reference " + reference + ": " + error.message();
    // existed picks both the line's wording and which counter rises, so the listed lines and the
    // summary's "new" and "updated" figures agree.
    updated_.push_back((existed ? "updated reference " : "new reference ") + reference);
    ++(existed ? updated_count_ : new_count_);
    return {};
}

// The lines that say what --update wrote, in the order written, followed by the totals line; empty
// without --update.
std::vector<std::string> ReferencePictures::update_lines() const {
    if (!options_.update)
        return {};
    std::vector<std::string> lines = updated_;
    lines.push_back("references: " + std::to_string(new_count_) + " new, " +
                    std::to_string(updated_count_) + " updated, " +
                    std::to_string(unchanged_count_) + " unchanged");
    return lines;
}
