// Where a scenario's `snapshot NAME` commands go. The runner knows nothing
// of pictures: `tessel-panel render` hands it a sink that draws the panel
// and writes PNG files; `run` hands it none, and snapshots do nothing.
#pragma once

#include <string>

class Panel;

class SnapshotSink {
  public:
    virtual ~SnapshotSink() = default;
    // A scenario file starts; its snapshots follow.
    virtual void begin_file(const std::string& path) = 0;
    // The panel as it is now, under `panel_light` (1.0 full, see `light`).
    // Returns an empty text when the picture was taken, else why not.
    virtual std::string take(const std::string& name, const Panel& panel, double panel_light) = 0;
    // The file ended. Returns an empty text, else what went wrong.
    virtual std::string end_file() = 0;
};
