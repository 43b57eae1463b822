// Named shared blocks: file mappings backed by the paging file.

#include "platform/platform.h"
#include "platform/win32/win32_api.h"

extern "C" {

PlatformSharedBlock platform_shared_block_create(const char* name, uint32_t size) {
    // Opens the block instead when one of that name exists.
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
}

void* platform_shared_block_map(PlatformSharedBlock block) {
    return MapViewOfFile(static_cast<HANDLE>(block), FILE_MAP_WRITE, 0, 0, 0);
}

int32_t platform_shared_block_unmap(void* view) {
    return UnmapViewOfFile(view) ? 1 : 0;
}

} // extern "C"
