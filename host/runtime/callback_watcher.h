// Told of every gauge callback the host runs: an element's, as it brings the
// element up to date, and a mouse area's, as a click reaches it. The
// runner's --coverage counts them.
#pragma once

struct GaugeInstance;
struct ElementSlot;
struct PlacedArea;

class CallbackWatcher {
  public:
    virtual ~CallbackWatcher() = default;
    virtual void element_called(const GaugeInstance& gauge, const ElementSlot& element) = 0;
    virtual void area_called(const GaugeInstance& gauge, const PlacedArea& area) = 0;
};
