// The host's side of the platform library: what a test bed needs of the
// "operating system" to load modules, observe what they do and make their
// platform calls fail on purpose. Never included by gauge code.
#pragma once

#include <cstdint>

#include "frame/call_convention.h"

extern "C" {

// ---- modules ----------------------------------------------------------------

struct PlatformResourceEntry {
    const char* type; // string type ("WAV"), or null when type_id names it
    uint32_t type_id; // numeric type (2 = bitmap) when type is null
    const char* name; // string name ("STOP"), or null when name_id names it
    uint32_t name_id; // numeric id when name is null
    const unsigned char* bytes;
    uint32_t size;
};

using PlatformModuleEntry = int32_t(TESSEL_CALL*)(void* instance, uint32_t reason, void* reserved);
constexpr uint32_t MODULE_PROCESS_DETACH = 0;
constexpr uint32_t MODULE_PROCESS_ATTACH = 1;

// Called by a module's loader glue when the module is mapped and unmapped.
// `address_in_module` is any address inside the module; its load base becomes
// the module's handle, and `entry` is called with it as the loader would.
void platform_module_attach(const void* address_in_module, const PlatformResourceEntry* resources,
                            uint32_t count, PlatformModuleEntry entry);
void platform_module_detach(const void* address_in_module);

// ---- test-bed control ---------------------------------------------------------

// Forget faults, sound objects, open blocks and views, and remove the shared
// blocks this process created: the state of a new process. What the host
// set itself (observer, shared namespace, active window) is kept.
void platform_reset();
// Shared-block names get this prefix, so parallel runs never share a block.
void platform_set_shared_namespace(const char* prefix);
void platform_set_active_window(void* window);

void platform_fault_missing_resource(const char* name); // WAV resource NAME cannot be found
// WAV resource NAME of every module, or only of the module whose file is
// named `module` (the base name without its extension; null for every
// module): with `bytes` null it cannot be found, otherwise it is found and
// holds a copy of the `size` bytes. A later fault on a name goes before an
// earlier one.
void platform_fault_resource(const char* module, const char* name, const unsigned char* bytes,
                             uint32_t size);
void platform_fault_sound_device(int on); // creating a device fails
void platform_fault_play(int on);         // every play reports failure
void platform_fault_shared_block(int on); // the named block cannot be created

// ---- observation --------------------------------------------------------------

enum PlatformEventKind : uint32_t {
    PLATFORM_EVENT_SOUND_PLAYED = 1, // a buffer started playing
    PLATFORM_EVENT_MESSAGE_BOX = 2,
};

struct PlatformEvent {
    PlatformEventKind kind;
    const char* sound_name; // the resource the playing buffer was made from
    const char* caption;
    const char* text;
    uint32_t style;
    void* owner;
    int32_t owner_is_active; // the owner is the window the module would be told is active
};

using PlatformObserver = void (*)(const PlatformEvent* event, void* context);
void platform_set_observer(PlatformObserver observer, void* context);

// What a reader opening the named block sees: 1 and its first 32-bit word
// when the block exists, 0 when it does not.
int platform_shared_block_peek(const char* name, int32_t* value);

// Sound buffers made and not yet released.
uint32_t platform_live_sound_buffers();

} // extern "C"
