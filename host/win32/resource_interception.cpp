// The modules' resources: a faulted WAV name is not found or holds the
// bytes the host gave it, and the WAV resources of every mapped module are
// known by where their bytes lie, so a sound buffer can be named after the
// resource its format record sits in.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/win32/interception.h"

namespace win32_host {
namespace {

struct WavResource {
    HMODULE module;
    std::string name;
    const unsigned char* bytes;
    DWORD size;
};

std::vector<WavResource> wav_resources;

// A WAV resource the host made missing or gave other bytes. Its address is
// the resource handle a module finds, its bytes the loaded resource's.
struct ResourceFault {
    std::string module; // empty: every module
    std::string name;
    std::unique_ptr<unsigned char[]> bytes; // null: the resource cannot be found
    DWORD size = 0;
};
// Never moved until the reset: a module keeps pointers into a replacement.
std::vector<std::unique_ptr<ResourceFault>> resource_faults;
// Zeros behind a replacement's bytes: the system may read a whole format
// record where the image holds a shorter one.
constexpr DWORD REPLACEMENT_SLACK = 32;

bool is_numeric(LPCSTR name) {
    return IS_INTRESOURCE(name);
}

std::string printable_name(LPCSTR name) {
    if (is_numeric(name))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return name;
}

// The module file's base name without its extension: "Tessel_AP".
std::string module_name(HMODULE module) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    std::string name(path, length < MAX_PATH ? length : 0);
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

// The latest fault on the module's WAV resource `name`, or null. Win32
// compares string names and types without regard to case.
const ResourceFault* fault_on(HMODULE module, LPCSTR name, LPCSTR type) {
    if (is_numeric(name) || is_numeric(type) || lstrcmpiA(type, "WAV") != 0)
        return nullptr;
    const std::string module_file = module_name(module);
    for (auto it = resource_faults.rbegin(); it != resource_faults.rend(); ++it) {
        const ResourceFault& fault = **it;
        if (lstrcmpiA(fault.name.c_str(), name) == 0 &&
            (fault.module.empty() || lstrcmpiA(fault.module.c_str(), module_file.c_str()) == 0))
            return &fault;
    }
    return nullptr;
}

// The replacement whose handle or bytes `handle` is, or null.
const ResourceFault* replacement_at(const void* handle) {
    for (const auto& fault : resource_faults) {
        if (fault->bytes && (handle == fault.get() || handle == fault->bytes.get()))
            return fault.get();
    }
    return nullptr;
}

HRSRC WINAPI find_resource(HMODULE module, LPCSTR name, LPCSTR type) {
    if (name != nullptr && type != nullptr) {
        if (const ResourceFault* fault = fault_on(module, name, type)) {
            if (fault->bytes)
                return reinterpret_cast<HRSRC>(const_cast<ResourceFault*>(fault));
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
    }
    return FindResourceA(module, name, type);
}

HGLOBAL WINAPI load_resource(HMODULE module, HRSRC resource) {
    if (const ResourceFault* fault = replacement_at(resource))
        return fault->bytes.get();
    return LoadResource(module, resource);
}

LPVOID WINAPI lock_resource(HGLOBAL loaded) {
    if (const ResourceFault* fault = replacement_at(loaded))
        return fault->bytes.get();
    return LockResource(loaded);
}

DWORD WINAPI sizeof_resource(HMODULE module, HRSRC resource) {
    if (const ResourceFault* fault = replacement_at(resource))
        return fault->size;
    return SizeofResource(module, resource);
}

BOOL CALLBACK remember_one(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR) {
    HRSRC found = FindResourceA(module, name, type);
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes != nullptr) {
        wav_resources.push_back({.module = module,
                                 .name = printable_name(name),
                                 .bytes = static_cast<const unsigned char*>(bytes),
                                 .size = SizeofResource(module, found)});
    }
    return TRUE;
}

} // namespace

const ImportReplacement resource_imports[] = {
    {"KERNEL32.dll", "FindResourceA", reinterpret_cast<const void*>(find_resource)},
    {"KERNEL32.dll", "LoadResource", reinterpret_cast<const void*>(load_resource)},
    {"KERNEL32.dll", "LockResource", reinterpret_cast<const void*>(lock_resource)},
    {"KERNEL32.dll", "SizeofResource", reinterpret_cast<const void*>(sizeof_resource)},
};
const std::size_t resource_import_count = std::size(resource_imports);

void remember_wav_resources(HMODULE module) {
    forget_wav_resources(module);
    EnumResourceNamesA(module, "WAV", remember_one, 0);
}

void forget_wav_resources(HMODULE module) {
    std::erase_if(wav_resources, [&](const WavResource& r) { return r.module == module; });
}

const char* wav_resource_at(const void* address) {
    // Compared as integers: the address may belong to no resource at all.
    const auto at = reinterpret_cast<ULONG_PTR>(address);
    for (const WavResource& resource : wav_resources) {
        const auto start = reinterpret_cast<ULONG_PTR>(resource.bytes);
        if (at >= start && at - start < resource.size)
            return resource.name.c_str();
    }
    for (const auto& fault : resource_faults) {
        const auto start = reinterpret_cast<ULONG_PTR>(fault->bytes.get());
        if (fault->bytes && at >= start && at - start < fault->size)
            return fault->name.c_str();
    }
    return nullptr;
}

void reset_resource_faults() {
    resource_faults.clear();
}

} // namespace win32_host

extern "C" void platform_fault_missing_resource(const char* name) {
    // Null forgets every fault; each other call adds one.
    if (name == nullptr) {
        win32_host::resource_faults.clear();
        return;
    }
    platform_fault_resource(nullptr, name, nullptr, 0);
}

extern "C" void platform_fault_resource(const char* module, const char* name,
                                        const unsigned char* bytes, uint32_t size) {
    using win32_host::ResourceFault;
    if (name == nullptr)
        return;
    auto fault = std::make_unique<ResourceFault>();
    fault->module = module != nullptr ? module : "";
    fault->name = name;
    if (bytes != nullptr) {
        fault->bytes = std::make_unique<unsigned char[]>(size + win32_host::REPLACEMENT_SLACK);
        std::memcpy(fault->bytes.get(), bytes, size);
        fault->size = size;
    }
    win32_host::resource_faults.push_back(std::move(fault));
}
