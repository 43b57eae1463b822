// The modules' named shared blocks are real paging-file mappings. The host
// can make their creation fail, puts its namespace before the name (so that
// runs side by side under one wineserver never meet; the module still asks
// for its own name), and keeps the handles and views the modules made: a
// Windows block lives as long as a handle to it, and the modules never close
// theirs, so a reset closes them, as the end of the process would, and the
// next file finds no block.

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "host/win32/interception.h"

namespace win32_host {
namespace {

bool fault = false;
std::string name_space;
std::vector<HANDLE> handles;
std::vector<const void*> views;

std::string full_name(const char* name) {
    return name_space + name;
}

HANDLE WINAPI create_file_mapping(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect,
                                  DWORD size_high, DWORD size_low, LPCSTR name) {
    if (fault) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const std::string named = name != nullptr ? full_name(name) : std::string();
    HANDLE mapping = CreateFileMappingA(file, security, protect, size_high, size_low,
                                        name != nullptr ? named.c_str() : nullptr);
    if (mapping != nullptr)
        handles.push_back(mapping);
    return mapping;
}

LPVOID WINAPI map_view_of_file(HANDLE mapping, DWORD access, DWORD offset_high, DWORD offset_low,
                               SIZE_T bytes) {
    void* view = MapViewOfFile(mapping, access, offset_high, offset_low, bytes);
    if (view != nullptr)
        views.push_back(view);
    return view;
}

BOOL WINAPI unmap_view_of_file(LPCVOID view) {
    const BOOL unmapped = UnmapViewOfFile(view);
    if (unmapped)
        std::erase(views, view);
    return unmapped;
}

} // namespace

const ImportReplacement shared_block_imports[] = {
    {"KERNEL32.dll", "CreateFileMappingA", reinterpret_cast<const void*>(create_file_mapping)},
    {"KERNEL32.dll", "MapViewOfFile", reinterpret_cast<const void*>(map_view_of_file)},
    {"KERNEL32.dll", "UnmapViewOfFile", reinterpret_cast<const void*>(unmap_view_of_file)},
};
const std::size_t shared_block_import_count = std::size(shared_block_imports);

void reset_shared_blocks() {
    for (const void* view : views)
        UnmapViewOfFile(view);
    views.clear();
    for (HANDLE mapping : handles)
        CloseHandle(mapping);
    handles.clear();
    fault = false;
}

} // namespace win32_host

extern "C" {

void platform_set_shared_namespace(const char* prefix) {
    win32_host::name_space = prefix != nullptr ? prefix : "";
}

void platform_fault_shared_block(int on) {
    win32_host::fault = on != 0;
}

int platform_shared_block_peek(const char* name, int32_t* value) {
    if (value != nullptr)
        *value = 0;
    if (name == nullptr)
        return 0;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, win32_host::full_name(name).c_str());
    if (mapping == nullptr)
        return 0;
    int found = 0;
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(int32_t))) {
        if (value != nullptr)
            std::memcpy(value, view, sizeof(int32_t));
        UnmapViewOfFile(view);
        found = 1;
    }
    CloseHandle(mapping);
    return found;
}

} // extern "C"
