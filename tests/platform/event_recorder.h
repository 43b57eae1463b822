// Collects what the platform reports to its observer, copying the texts so
// they outlive the call.
#pragma once

#include <string>
#include <vector>

#include "platform/platform_control.h"

// One copy per observer callback. Null texts become empty strings, so tests can compare them
// without checking for null first.
struct RecordedEvent {
    PlatformEventKind kind;
    std::string sound_name;
    std::string caption;
    std::string text;
    uint32_t style;
    void* owner;
    int32_t owner_is_active;
};

class EventRecorder {
  public:
    // The platform keeps this pointer as the callback context until the destructor clears it. For
    // that reason the recorder can be neither copied nor assigned, and events arrive only while it
    // exists.
    EventRecorder() { platform_set_observer(&EventRecorder::record, this); }
    ~EventRecorder() { platform_set_observer(nullptr, nullptr); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Keeps the arrival order and skips every event kind except sound played.
    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        for (const auto& event : events) {
            if (event.kind == PLATFORM_EVENT_SOUND_PLAYED)
                names.push_back(event.sound_name);
        }
        return names;
    }

    std::vector<RecordedEvent> events;

  private:
    static void record(const PlatformEvent* event, void* context) {
        auto* self = static_cast<EventRecorder*>(context);
        // A null char pointer would be undefined for std::string, so each text is replaced by ""
        // before it is copied.
        self->events.push_back({event->kind, event->sound_name ? event->sound_name : "",
                                event->caption ? event->caption : "",
                                event->text ? event->text : "", event->style, event->owner,
                                event->owner_is_active});
    }
};
