// The modules' resources: a faulted WAV name is not found, and the WAV
// resources of every mapped module are known by where their bytes lie, so a
// sound buffer can be named after the resource its format record sits in.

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
std::vector<std::string> missing_wav_names;

bool is_numeric(LPCSTR name) {
    return IS_INTRESOURCE(name);
}

std::string printable_name(LPCSTR name) {
    if (is_numeric(name))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return name;
}

// Win32 compares string names and types without regard to case.
bool is_faulted_wav(LPCSTR name, LPCSTR type) {
    if (is_numeric(name) || is_numeric(type) || lstrcmpiA(type, "WAV") != 0)
        return false;
    for (const std::string& missing : missing_wav_names) {
        if (lstrcmpiA(missing.c_str(), name) == 0)
            return true;
    }
    return false;
}

HRSRC WINAPI find_resource(HMODULE module, LPCSTR name, LPCSTR type) {
    if (name != nullptr && type != nullptr && is_faulted_wav(name, type)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return FindResourceA(module, name, type);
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
    return nullptr;
}

void reset_resource_faults() {
    missing_wav_names.clear();
}

} // namespace win32_host

extern "C" void platform_fault_missing_resource(const char* name) {
    // Null forgets every name; each other call adds one.
    if (name == nullptr) {
        win32_host::missing_wav_names.clear();
        return;
    }
    win32_host::missing_wav_names.emplace_back(name);
}
