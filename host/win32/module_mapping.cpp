// Gauge modules mapped by the Windows loader, which calls module_entry. The
// host's interception goes in before anything reads the module's records.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "host/runtime/module_mapping.h"
#include "host/win32/interception.h"
#include "host/win32/old_host_call.h"

const char* const GAUGE_MODULE_EXTENSION = ".gau";

namespace {

// Scenario paths use '/'; they are rewritten with '\' before they reach LoadLibraryA or
// GetModuleHandleA.
std::string windows_path(std::string path) {
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

// The system message ends in a line break, which is stripped. If no message is found, length is 0
// and the result is just "error 5".
std::string describe_error(DWORD code) {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return "error " + std::to_string(code) + (message.empty() ? "" : " (" + message + ")");
}

struct PreferredPlace {
    uintptr_t base = 0;
    uint32_t size = 0;
};

// The image base and size a module file asks for, from its PE headers.
PreferredPlace preferred_place(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char headers[1024] = {};
    file.read(headers, sizeof headers);
    uint32_t pe_at = 0;
    // Offset 0x3C holds the PE header's offset. ImageBase sits 0x34 past it and SizeOfImage 0x50
    // past it, in the 32-bit layout. The bound check keeps both reads inside the buffer. An
    // unreadable file leaves zeros, fails the "PE" check and returns size 0.
    std::memcpy(&pe_at, headers + 0x3C, sizeof pe_at);
    if (pe_at > sizeof headers - 0x54 || std::memcmp(headers + pe_at, "PE\0\0", 4) != 0)
        return {};
    PreferredPlace place;
    uint32_t base = 0;
    std::memcpy(&base, headers + pe_at + 0x34, sizeof base);
    std::memcpy(&place.size, headers + pe_at + 0x50, sizeof place.size);
    place.base = base;
    return place;
}

// An old host loaded many modules, and a module seldom got the base it was
// linked for: with the preferred range taken, the loader must relocate it.
HMODULE load_away_from_preferred_base(const std::string& path, std::string& error) {
    const PreferredPlace place = preferred_place(path);
    if (place.size == 0) {
        error = "its headers do not say where it wants to be loaded";
        return nullptr;
    }
    // The preferred range is reserved so the loader has to place the module elsewhere and apply
    // its relocations. The reservation fails if something already holds the range, which forces
    // relocation just the same.
    void* taken =
        VirtualAlloc(reinterpret_cast<void*>(place.base), place.size, MEM_RESERVE, PAGE_NOACCESS);
    HMODULE module = LoadLibraryA(windows_path(path).c_str());
    // The load error is read before VirtualFree, which could overwrite it.
    const DWORD load_error = GetLastError();
    if (taken != nullptr)
        VirtualFree(taken, 0, MEM_RELEASE);
    if (module == nullptr) {
        error = describe_error(load_error);
        return nullptr;
    }
    // Landing on the preferred base would mean no relocations were applied, which is the point of
    // this mode.
    if (reinterpret_cast<uintptr_t>(module) == place.base) {
        FreeLibrary(module);
        error = "it was loaded at its preferred base although that was taken";
        return nullptr;
    }
    return module;
}

} // namespace

void* map_module(const std::string& path, std::string& error) {
    HMODULE module = nullptr;
    if (win32_host::old_host_calls_enabled()) {
        module = load_away_from_preferred_base(path, error);
        if (module == nullptr)
            return nullptr;
    } else {
        module = LoadLibraryA(windows_path(path).c_str());
        if (module == nullptr) {
            error = describe_error(GetLastError());
            return nullptr;
        }
    }
    // The imports are redirected before the module is handed out, so the module's later calls
    // reach the host's versions.
    win32_host::intercept_module_imports(module);
    win32_host::remember_wav_resources(module);
    return module;
}

void* module_export(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void unmap_module(void* module) {
    // The recorded WAV bytes point into the image, so they are dropped before FreeLibrary unmaps
    // it.
    win32_host::forget_wav_resources(static_cast<HMODULE>(module));
    FreeLibrary(static_cast<HMODULE>(module));
}

bool module_is_mapped(const std::string& path) {
    return GetModuleHandleA(windows_path(path).c_str()) != nullptr;
}
