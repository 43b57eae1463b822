// The snapshot sink of `tessel-panel render`: each `snapshot NAME` draws the
// whole panel and writes OUT/<scenario>/NAME.png; at the end of the file all
// of them go side by side, captioned, into OUT/<scenario>/strip.png, unless
// the file took a snapshot of that name itself.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/render/gauge_renderer.h"
#include "host/render/picture_strip.h"
#include "host/scenario/snapshot_sink.h"

class PngSnapshots : public SnapshotSink {
  public:
    static constexpr const char* STRIP_NAME = "strip";

    PngSnapshots(std::string out_dir, FontSet fonts);

    void begin_file(const std::string& path) override;
    std::string take(const std::string& name, const Panel& panel, double panel_light) override;
    std::string end_file() override;

    // Every PNG written so far, in order.
    const std::vector<std::string>& written() const { return written_; }
    GaugeRenderer& renderer() { return renderer_; }

  private:
    std::string out_dir_;
    std::string file_path_;
    std::string file_dir_;
    std::map<std::string, std::string> folder_owners_; // picture folder -> the file that wrote it
    GaugeRenderer renderer_;
    std::vector<CaptionedPicture> pictures_;
    std::set<std::string> names_;
    std::vector<std::string> written_;
};
