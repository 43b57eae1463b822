// Loaded modules and their embedded resources, as the loader and the
// resource functions of Win32 present them.
//
// A module's handle is its load base. Names follow Win32: a name or type
// pointer below 0x10000 is a numeric id, "#123" is the same id written as a
// string, and string names compare without regard to ASCII case.
// platform_module_handle takes a full path, or a base name compared without
// case; a base name without extension also matches a module whose file ends
// in the platform's module extension (".so", or ".wasm" for WebAssembly), as
// Win32 supplies ".dll" for a bare name. A null or empty name
// finds nothing (there is no "main program" module here).

#include <limits.h>
#include <stdlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/platform_internal.h"

namespace {

struct AttachedModule {
    void* handle;
    std::string path;
    const PlatformResourceEntry* resources;
    uint32_t count;
    PlatformModuleEntry entry;
    std::vector<std::string> display_names; // one per resource
};

std::vector<AttachedModule> modules;

// A WAV resource the host made missing or gave other bytes.
struct ResourceFault {
    std::string module; // empty: every module
    std::string name;
    std::unique_ptr<unsigned char[]> bytes; // null: the resource cannot be found
    PlatformResourceEntry entry;            // the replacement, when there are bytes
};
// Never moved until the reset: a module keeps pointers into a replacement.
std::vector<std::unique_ptr<ResourceFault>> resource_faults;

bool is_numeric_id(const char* name) {
    return reinterpret_cast<uintptr_t>(name) < 0x10000;
}

char ascii_upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equal_no_case(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (ascii_upper(*a) != ascii_upper(*b))
            return false;
    }
    return *a == *b;
}

bool equal_no_case_n(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == '\0' || b[i] == '\0')
            return a[i] == b[i];
        if (ascii_upper(a[i]) != ascii_upper(b[i]))
            return false;
    }
    return true;
}

// A resource name or type as the caller gave it.
struct ResourceKey {
    bool numeric;
    uint32_t id;
    const char* text;
};

ResourceKey key_of(const char* name) {
    if (is_numeric_id(name)) {
        return {true, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name)), nullptr};
    }
    if (name[0] == '#' && name[1] != '\0') {
        uint32_t id = 0;
        const char* p = name + 1;
        for (; *p >= '0' && *p <= '9'; ++p) {
            id = id * 10 + static_cast<uint32_t>(*p - '0');
            if (id >= 0x10000)
                break;
        }
        if (*p == '\0' && id < 0x10000)
            return {true, id, nullptr};
    }
    return {false, 0, name};
}

bool key_matches(const ResourceKey& key, const char* entry_text, uint32_t entry_id) {
    if (key.numeric)
        return entry_text == nullptr && entry_id == key.id;
    return entry_text != nullptr && equal_no_case(key.text, entry_text);
}

std::string display_name(const PlatformResourceEntry& entry) {
    if (entry.name != nullptr)
        return entry.name;
    // Appended, not "#" + a temporary: GCC 12 at -O3 warns of an overlap in
    // the inlined insert that cannot happen.
    std::string name = "#";
    name += std::to_string(entry.name_id);
    return name;
}

AttachedModule* find_module(const void* handle) {
    if (handle == nullptr)
        return nullptr;
    for (auto& module : modules) {
        if (module.handle == handle)
            return &module;
    }
    return nullptr;
}

const char* base_name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

bool name_matches_module(const char* name, const AttachedModule& module) {
    if (std::strchr(name, '/') != nullptr) {
        if (module.path == name)
            return true;
        char resolved[PATH_MAX];
        return realpath(name, resolved) != nullptr && module.path == resolved;
    }
    const char* base = base_name_of(module.path);
    if (equal_no_case(name, base))
        return true;
    if (std::strchr(name, '.') != nullptr)
        return false;
    const size_t name_length = std::strlen(name);
    return equal_no_case_n(name, base, name_length) &&
           equal_no_case(base + name_length, platform_posix::module_file_extension);
}

bool fault_applies(const ResourceFault& fault, const AttachedModule& module) {
    return fault.module.empty() || name_matches_module(fault.module.c_str(), module);
}

// The latest fault on WAV resource `name` of the module, or null.
const ResourceFault* fault_on(const AttachedModule& module, const ResourceKey& name,
                              const ResourceKey& type) {
    if (name.numeric || type.numeric || !equal_no_case(type.text, "WAV"))
        return nullptr;
    for (auto it = resource_faults.rbegin(); it != resource_faults.rend(); ++it) {
        if (equal_no_case((*it)->name.c_str(), name.text) && fault_applies(**it, module))
            return it->get();
    }
    return nullptr;
}

// The resource entry `resource` if it is one of the module's own, or a
// replacement the module finds.
const PlatformResourceEntry* entry_of(const AttachedModule& module, const void* resource) {
    for (uint32_t i = 0; i < module.count; ++i) {
        if (&module.resources[i] == resource)
            return &module.resources[i];
    }
    for (const auto& fault : resource_faults) {
        if (fault->bytes && &fault->entry == resource && fault_applies(*fault, module))
            return &fault->entry;
    }
    return nullptr;
}

bool holds(const unsigned char* bytes, uint32_t size, const void* address, size_t* bytes_left) {
    // Compared as integers: the address may belong to no resource at all.
    const uintptr_t start = reinterpret_cast<uintptr_t>(bytes);
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    if (bytes == nullptr || at < start || at - start >= size)
        return false;
    if (bytes_left != nullptr)
        *bytes_left = size - (at - start);
    return true;
}

} // namespace

namespace platform_posix {

bool resource_at(const void* address, const char** name_out, size_t* bytes_left_out) {
    for (const auto& module : modules) {
        for (uint32_t i = 0; i < module.count; ++i) {
            const PlatformResourceEntry& entry = module.resources[i];
            if (holds(entry.bytes, entry.size, address, bytes_left_out)) {
                if (name_out != nullptr)
                    *name_out = module.display_names[i].c_str();
                return true;
            }
        }
    }
    for (const auto& fault : resource_faults) {
        if (holds(fault->entry.bytes, fault->entry.size, address, bytes_left_out)) {
            if (name_out != nullptr)
                *name_out = fault->name.c_str();
            return true;
        }
    }
    return false;
}

void reset_resource_faults() {
    resource_faults.clear();
}

} // namespace platform_posix

extern "C" {

void platform_module_attach(const void* address_in_module, const PlatformResourceEntry* resources,
                            uint32_t count, PlatformModuleEntry entry) {
    void* base = nullptr;
    std::string path;
    if (!platform_posix::identify_module(address_in_module, &base, &path))
        return;
    AttachedModule module{base, std::move(path), resources, resources != nullptr ? count : 0, entry,
                          {}};
    for (uint32_t i = 0; i < module.count; ++i)
        module.display_names.push_back(display_name(resources[i]));
    // Attaching the same module again replaces its record.
    if (AttachedModule* existing = find_module(base)) {
        *existing = std::move(module);
    } else {
        modules.push_back(std::move(module));
    }
    if (entry != nullptr)
        entry(base, MODULE_PROCESS_ATTACH, nullptr);
}

void platform_module_detach(const void* address_in_module) {
    void* base = nullptr;
    if (!platform_posix::identify_module(address_in_module, &base, nullptr))
        return;
    const AttachedModule* found = find_module(base);
    if (found == nullptr)
        return;
    // As on Win32, the module is still known while its entry sees the detach.
    if (found->entry != nullptr)
        found->entry(base, MODULE_PROCESS_DETACH, nullptr);
    for (auto it = modules.begin(); it != modules.end(); ++it) {
        if (it->handle == base) {
            modules.erase(it);
            return;
        }
    }
}

uint32_t platform_module_file_name(PlatformModule module, char* out, uint32_t size) {
    if (out == nullptr || size == 0)
        return 0;
    const AttachedModule* found = find_module(module);
    if (found == nullptr) {
        out[0] = '\0';
        return 0;
    }
    const size_t length = found->path.size() < size - 1 ? found->path.size() : size - 1;
    std::memcpy(out, found->path.data(), length);
    out[length] = '\0';
    return static_cast<uint32_t>(length);
}

PlatformModule platform_module_handle(const char* name) {
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    for (const auto& module : modules) {
        if (name_matches_module(name, module))
            return module.handle;
    }
    return nullptr;
}

PlatformResource platform_find_resource(PlatformModule module, const char* name, const char* type) {
    const AttachedModule* found = find_module(module);
    if (found == nullptr || name == nullptr || type == nullptr)
        return nullptr;
    const ResourceKey name_key = key_of(name);
    const ResourceKey type_key = key_of(type);
    if (const ResourceFault* fault = fault_on(*found, name_key, type_key))
        return fault->bytes ? const_cast<PlatformResourceEntry*>(&fault->entry) : nullptr;
    for (uint32_t i = 0; i < found->count; ++i) {
        const PlatformResourceEntry& entry = found->resources[i];
        if (key_matches(type_key, entry.type, entry.type_id) &&
            key_matches(name_key, entry.name, entry.name_id)) {
            return const_cast<PlatformResourceEntry*>(&entry);
        }
    }
    return nullptr;
}

PlatformResourceData platform_load_resource(PlatformModule module, PlatformResource resource) {
    const AttachedModule* found = find_module(module);
    if (found == nullptr)
        return nullptr;
    return const_cast<PlatformResourceEntry*>(entry_of(*found, resource));
}

const void* platform_lock_resource(PlatformResourceData data) {
    if (data == nullptr)
        return nullptr;
    for (const auto& module : modules) {
        if (const PlatformResourceEntry* entry = entry_of(module, data))
            return entry->bytes;
    }
    return nullptr;
}

uint32_t platform_resource_size(PlatformModule module, PlatformResource resource) {
    const AttachedModule* found = find_module(module);
    if (found == nullptr)
        return 0;
    const PlatformResourceEntry* entry = entry_of(*found, resource);
    return entry != nullptr ? entry->size : 0;
}

void platform_fault_missing_resource(const char* name) {
    // Null forgets every fault; each other call adds one.
    if (name == nullptr) {
        resource_faults.clear();
        return;
    }
    platform_fault_resource(nullptr, name, nullptr, 0);
}

void platform_fault_resource(const char* module, const char* name, const unsigned char* bytes,
                             uint32_t size) {
    if (name == nullptr)
        return;
    auto fault = std::make_unique<ResourceFault>();
    fault->module = module != nullptr ? module : "";
    fault->name = name;
    fault->entry = {"WAV", 0, fault->name.c_str(), 0, nullptr, 0};
    if (bytes != nullptr) {
        // Never empty: a resource of no bytes still has an address.
        fault->bytes = std::make_unique<unsigned char[]>(size > 0 ? size : 1);
        std::memcpy(fault->bytes.get(), bytes, size);
        fault->entry.bytes = fault->bytes.get();
        fault->entry.size = size;
    }
    resource_faults.push_back(std::move(fault));
}

} // extern "C"
