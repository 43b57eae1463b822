/*
 * Loads a gauge module and checks it before any of its code runs. It maps the file, finds the
 * Linkage and ImportTable exports, and checks the Linkage and the header of its first gauge. It
 * then writes the host's service table into the import entry for the services. Every failure goes
 * through one lambda that also disposes of the partly built module.
 */
#include "host/runtime/module_loader.h"

#include "host/runtime/module_mapping.h"

namespace {

// The header fields the host reads and calls before anything else runs.
std::string check_gauge_header(const GaugeHeader& gauge) {
    if (gauge.version != GAUGE_VERSION) {
        return "gauge version is " + std::to_string(gauge.version) + ", expected " +
               std::to_string(GAUGE_VERSION);
    }
    if (gauge.name == nullptr)
        return "gauge header has no name";
    // elements[0] is the root, so a list whose first entry is null has no root.
    if (gauge.elements == nullptr || gauge.elements[0] == nullptr) {
        return "gauge header has no root element";
    }
    if (gauge.query == nullptr || gauge.install == nullptr || gauge.initialize == nullptr ||
        gauge.update == nullptr || gauge.generate == nullptr || gauge.draw == nullptr ||
        gauge.kill == nullptr) {
        return "gauge header lacks one of its seven routines";
    }
    return {};
}

} // namespace

LoadedModule::~LoadedModule() {
    unload();
}

// A second call finds handle_ null and only answers true.
bool LoadedModule::unload() {
    if (handle_ == nullptr)
        return true;
    unmap_module(handle_);
    handle_ = nullptr;
    linkage_ = nullptr;
    resource_handle_ = nullptr;
    service_entry_ = nullptr;
    // A module pinned in memory would carry its state into the next load.
    return !module_is_mapped(path_);
}

ModuleLoadResult load_gauge_module(const std::string& path, const HostServiceTable* services) {
    ModuleLoadResult result;
    // Resetting the module runs ~LoadedModule, which calls unload and unmaps the file mapped
    // below. Before the module exists, the reset does nothing.
    auto fail = [&](const std::string& reason) {
        result.module.reset();
        result.error = path + ": " + reason;
        return std::move(result);
    };

    if (module_is_mapped(path))
        return fail("module is already loaded; its data would be shared");
    std::string map_error;
    void* handle = map_module(path, map_error);
    if (handle == nullptr)
        return fail("cannot load module: " + map_error);

    result.module.reset(new LoadedModule());
    result.module->path_ = path;
    // handle_ is set before any check, so every failure from here on unmaps the module through
    // fail.
    result.module->handle_ = handle;

    auto* linkage = static_cast<ModuleLinkage*>(module_export(handle, "Linkage"));
    if (linkage == nullptr)
        return fail("module exports no Linkage");
    auto* imports = static_cast<ImportEntry*>(module_export(handle, "ImportTable"));
    if (imports == nullptr)
        return fail("module exports no ImportTable");

    if (linkage->module_id != LINKAGE_MODULE_ID) {
        return fail("Linkage module_id is " + std::to_string(linkage->module_id) + ", expected " +
                    std::to_string(LINKAGE_MODULE_ID));
    }
    if (linkage->gauges[0] == nullptr)
        return fail("Linkage lists no gauge");
    if (std::string problem = check_gauge_header(*linkage->gauges[0]); !problem.empty()) {
        return fail(problem);
    }

    ImportEntry* service_entry = nullptr;
    std::size_t i = 0;
    // The walk stops at the first entry whose import_id is 0. If several entries carry the
    // services id, the last one is used.
    for (; i < MAX_IMPORT_ENTRIES && imports[i].import_id != 0; ++i) {
        if (imports[i].import_id == IMPORT_HOST_SERVICES)
            service_entry = &imports[i];
    }
    // Reaching MAX_IMPORT_ENTRIES means none of the first 64 entries had import_id 0.
    if (i == MAX_IMPORT_ENTRIES)
        return fail("ImportTable has no end entry");
    if (service_entry == nullptr)
        return fail("ImportTable has no entry 0x0F for the host services");
    service_entry->import_ptr = const_cast<HostServiceTable*>(services);

    // linkage_ and service_entry_ are set only once every check has passed.
    result.module->linkage_ = linkage;
    result.module->service_entry_ = service_entry;
    // Asked once, here: the platform knows the module by the file it mapped.
    result.module->resource_handle_ = platform_module_handle(path.c_str());
    return result;
}
