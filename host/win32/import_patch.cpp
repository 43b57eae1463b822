// Redirects a mapped module's imports by rewriting its import address table:
// every call the module makes to an imported function reads its target from
// there, whatever the call site looks like.

#include <cstring>

#include "host/win32/interception.h"

namespace win32_host {
namespace {

void redirect_slot(IMAGE_THUNK_DATA* slot, const void* replacement) {
    // The table may sit in a read-only section once the loader is done.
    DWORD previous = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous))
        return;
    slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
    VirtualProtect(slot, sizeof *slot, previous, &previous);
}

std::size_t patch(unsigned char* base, const IMAGE_IMPORT_DESCRIPTOR& import,
                  const ImportReplacement* table, std::size_t count) {
    const char* dll = reinterpret_cast<const char*>(base + import.Name);
    // The names live in the lookup table; without it the loader has already
    // overwritten them with addresses, and nothing can be matched by name.
    if (import.OriginalFirstThunk == 0)
        return 0;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import.OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import.FirstThunk);
    std::size_t patched = 0;
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
            continue;
        const auto* by_name =
            reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
        const char* function = reinterpret_cast<const char*>(by_name->Name);
        for (std::size_t i = 0; i < count; ++i) {
            if (lstrcmpiA(dll, table[i].dll) == 0 &&
                std::strcmp(function, table[i].function) == 0) {
                redirect_slot(slots, table[i].replacement);
                ++patched;
            }
        }
    }
    return patched;
}

} // namespace

std::size_t intercept_module_imports(HMODULE module) {
    auto* base = reinterpret_cast<unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0)
        return 0;

    const struct {
        const ImportReplacement* table;
        std::size_t count;
    } parts[] = {{resource_imports, resource_import_count},
                 {sound_imports, sound_import_count},
                 {window_imports, window_import_count},
                 {shared_block_imports, shared_block_import_count}};
    std::size_t patched = 0;
    const auto* import =
        reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
    for (; import->Name != 0; ++import) {
        for (const auto& part : parts)
            patched += patch(base, *import, part.table, part.count);
    }
    return patched;
}

} // namespace win32_host
