// Gauge modules mapped by the Windows loader, which calls module_entry. The
// host's interception goes in before anything reads the module's records.

#include <string>

#include "host/module_mapping.h"
#include "host/win32/interception.h"

const char* const GAUGE_MODULE_EXTENSION = ".gau";

namespace {

std::string windows_path(std::string path) {
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

std::string describe_error(DWORD code) {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return "error " + std::to_string(code) + (message.empty() ? "" : " (" + message + ")");
}

} // namespace

void* map_module(const std::string& path, std::string& error) {
    HMODULE module = LoadLibraryA(windows_path(path).c_str());
    if (module == nullptr) {
        error = describe_error(GetLastError());
        return nullptr;
    }
    win32_host::intercept_module_imports(module);
    win32_host::remember_wav_resources(module);
    return module;
}

void* module_export(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void unmap_module(void* module) {
    win32_host::forget_wav_resources(static_cast<HMODULE>(module));
    FreeLibrary(static_cast<HMODULE>(module));
}

bool module_is_mapped(const std::string& path) {
    return GetModuleHandleA(windows_path(path).c_str()) != nullptr;
}
