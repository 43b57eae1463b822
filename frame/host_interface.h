// The host's service table, the module's exported records and the gauge
// header: everything the host and a module exchange by address.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/key_events.h"
#include "frame/records.h"

#pragma pack(push, 4)

using ElementService = void(TESSEL_CALL*)(ElementHeader* element);
using ElementListQuery = uint32_t(TESSEL_CALL*)(ElementHeader* root);
using ElementListParamService = void(TESSEL_CALL*)(ElementHeader* root, uint32_t param);
using MouseListInstall = void(TESSEL_CALL*)(MouseArea* areas, GaugeHeader* gauge,
                                            void* image_reference);
using MouseListService = void(TESSEL_CALL*)(MouseArea* areas, GaugeHeader* gauge);
using TriggerKeyEvent = void(TESSEL_CALL*)(KeyEventId event, int32_t param);
using VarService = void(TESSEL_CALL*)(HostVar* var);

// One 32-bit entry point per slot; slots no gauge calls are left untyped.
struct HostServiceTable {
    // Eighteen untyped slots fill offsets 0 to 0x44 so that element_update lands at slot 18. With
    // 4-byte pointers each slot sits at its number times 4, for example 18 × 4 = 0x48. Removing or
    // resizing any padding member shifts every later entry point, and a gauge would then call the
    // wrong host routine.
    void* unused_0_17[18];
    ElementService element_update; // 18
    void* unused_19;
    ElementService element_plot;  // 20
    ElementService element_erase; // 21
    void* unused_22_23[2];
    ElementListQuery element_list_query;           // 24
    ElementListParamService element_list_install;  // 25
    ElementService element_list_initialize;        // 26
    ElementService element_list_update;            // 27
    ElementListParamService element_list_generate; // 28
    ElementService element_list_plot;              // 29
    void* unused_30;
    ElementService element_list_kill;       // 31
    MouseListInstall mouse_list_install;    // 32
    MouseListService mouse_list_register;   // 33
    MouseListService mouse_list_unregister; // 34
    void* unused_35;
    // Takes one of the KeyEventId values from key_events.h together with a signed parameter for
    // that event.
    TriggerKeyEvent trigger_key_event; // 36
    void* unused_37;
    VarService initialize_var; // 38
    void* unused_39;
    VarService lookup_var; // 40
};

using GaugeQuery = uint32_t(TESSEL_CALL*)();
using GaugeParamRoutine = void(TESSEL_CALL*)(uint32_t param);
using GaugeRoutine = void(TESSEL_CALL*)();
using ModuleHook = void(TESSEL_CALL*)();

// The per-gauge record the module exports: a version, a name, the element list and the routines
// behind these pointers. On 32-bit targets it spans 22 four-byte words, twelve named ones plus
// host_words, which gives the 88 bytes asserted below.
struct GaugeHeader {
    uint32_t version;
    const char* name;
    ElementHeader** elements; // one entry, the root, then null
    GaugeQuery query;
    GaugeParamRoutine install;
    GaugeRoutine initialize;
    GaugeRoutine update;
    GaugeParamRoutine generate;
    GaugeRoutine draw;
    GaugeRoutine kill;
    uint32_t reserved;
    uint32_t size_hint;
    uint32_t host_words[10];
};

// The module-level record: an id, two hooks without arguments, three plain words and then the
// gauge list. The asserts below fix that list at offset 24, after three 4-byte fields and 12 bytes
// of words.
struct ModuleLinkage {
    uint32_t module_id;
    ModuleHook module_init;
    ModuleHook module_deinit;
    uint32_t words[3];
    GaugeHeader* gauges[2]; // the module's gauge, then null
};

// An id paired with an address; 8 bytes on a 32-bit target.
struct ImportEntry {
    uint32_t import_id;
    void* import_ptr;
};

constexpr uint32_t IMPORT_HOST_SERVICES = 0x0F;
constexpr uint32_t LINKAGE_MODULE_ID = 0x13;
constexpr uint32_t GAUGE_VERSION = 610;

#pragma pack(pop)

#if TESSEL_RECORDS_32BIT
// These checks compile only for 32-bit records, where data and function pointers are 4 bytes. Each
// expected offset is the slot number times 4, such as lookup_var at 40 × 4 = 0xa0, so a layout
// change stops the build instead of reaching the host.
static_assert(offsetof(HostServiceTable, element_update) == 0x48);
static_assert(offsetof(HostServiceTable, element_plot) == 0x50);
static_assert(offsetof(HostServiceTable, element_erase) == 0x54);
static_assert(offsetof(HostServiceTable, element_list_query) == 0x60);
static_assert(offsetof(HostServiceTable, element_list_install) == 0x64);
static_assert(offsetof(HostServiceTable, element_list_initialize) == 0x68);
static_assert(offsetof(HostServiceTable, element_list_update) == 0x6c);
static_assert(offsetof(HostServiceTable, element_list_generate) == 0x70);
static_assert(offsetof(HostServiceTable, element_list_plot) == 0x74);
static_assert(offsetof(HostServiceTable, element_list_kill) == 0x7c);
static_assert(offsetof(HostServiceTable, mouse_list_install) == 0x80);
static_assert(offsetof(HostServiceTable, mouse_list_register) == 0x84);
static_assert(offsetof(HostServiceTable, mouse_list_unregister) == 0x88);
static_assert(offsetof(HostServiceTable, trigger_key_event) == 0x90);
static_assert(offsetof(HostServiceTable, initialize_var) == 0x98);
static_assert(offsetof(HostServiceTable, lookup_var) == 0xa0);

// 88 = 48 bytes of named fields plus 10 host words of 4 bytes each.
static_assert(sizeof(GaugeHeader) == 88);
static_assert(offsetof(GaugeHeader, version) == 0);
static_assert(offsetof(GaugeHeader, name) == 4);
static_assert(offsetof(GaugeHeader, elements) == 8);
static_assert(offsetof(GaugeHeader, query) == 12);
static_assert(offsetof(GaugeHeader, install) == 16);
static_assert(offsetof(GaugeHeader, initialize) == 20);
static_assert(offsetof(GaugeHeader, update) == 24);
static_assert(offsetof(GaugeHeader, generate) == 28);
static_assert(offsetof(GaugeHeader, draw) == 32);
static_assert(offsetof(GaugeHeader, kill) == 36);
static_assert(offsetof(GaugeHeader, reserved) == 40);
static_assert(offsetof(GaugeHeader, size_hint) == 44);
static_assert(offsetof(GaugeHeader, host_words) == 48);

static_assert(offsetof(ModuleLinkage, module_id) == 0);
static_assert(offsetof(ModuleLinkage, module_init) == 4);
static_assert(offsetof(ModuleLinkage, module_deinit) == 8);
static_assert(offsetof(ModuleLinkage, words) == 12);
static_assert(offsetof(ModuleLinkage, gauges) == 24);

static_assert(sizeof(ImportEntry) == 8);
#endif
