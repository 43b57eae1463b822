// `render --compare REFDIR`: each snapshot, once written, is compared with
// the PNG at the same path below REFDIR. A difference, a missing or an
// unreadable reference fails the snapshot's line in its file; a difference
// also leaves NAME.diff.png beside the snapshot. With --update the
// references are written instead, new or changed, and listed.
#pragma once

#include <string>
#include <vector>

#include "tools/tessel_panel/png_snapshots.h"
#include "tools/tessel_panel/reference_options.h"

class ReferencePictures : public SnapshotSink {
  public:
    ReferencePictures(PngSnapshots& pictures, std::string out_dir, ReferenceOptions options);

    void begin_file(const std::string& path) override { pictures_.begin_file(path); }
    std::string take(const std::string& name, const Panel& panel, double panel_light) override;
    std::string end_file() override { return pictures_.end_file(); }

    // Under --update: "new reference PATH" and "updated reference PATH"
    // lines in the order written, then "references: N new, N updated, N
    // unchanged". Nothing otherwise.
    std::vector<std::string> update_lines() const;

  private:
    std::string compare(const std::string& snapshot);
    std::string write_reference(const std::string& snapshot, const std::string& reference,
                                bool existed);

    PngSnapshots& pictures_;
    std::string out_dir_;
    ReferenceOptions options_;
    std::vector<std::string> updated_;
    int new_count_ = 0;
    int updated_count_ = 0;
    int unchanged_count_ = 0;
};
