// Loads one gauge module file the way the simulator does: map it, find the
// exported Linkage and ImportTable, check them, and hand the module our
// service table through the import entry 0x0F.
#pragma once

#include <memory>
#include <string>

#include "frame/host_interface.h"
#include "platform/platform.h"

struct ModuleLoadResult;
ModuleLoadResult load_gauge_module(const std::string& path, const HostServiceTable* services);

class LoadedModule {
  public:
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    const std::string& path() const { return path_; }
    ModuleLinkage& linkage() const { return *linkage_; }
    GaugeHeader& gauge() const { return *linkage_->gauges[0]; }
    // The handle the platform reads the module's own resources through.
    PlatformModule resource_handle() const { return resource_handle_; }
    // The ImportTable entry that holds the host's service table.
    ImportEntry& service_entry() const { return *service_entry_; }

    // Unmaps the module; true when it is really gone, so that the next load
    // starts from its initial data.
    bool unload();

  private:
    friend ModuleLoadResult load_gauge_module(const std::string&, const HostServiceTable*);
    LoadedModule() = default;

    std::string path_;
    void* handle_ = nullptr;
    ModuleLinkage* linkage_ = nullptr;
    PlatformModule resource_handle_ = nullptr;
    ImportEntry* service_entry_ = nullptr;
};

struct ModuleLoadResult {
    std::unique_ptr<LoadedModule> module; // null on failure
    std::string error;                    // names the path and the reason
};

// Longest import table walked before it counts as unterminated.
constexpr std::size_t MAX_IMPORT_ENTRIES = 64;
