// tessel-block-reader [NAME]: a program outside the panel, opening the named
// block as any reader would, printing the 32-bit value at its start or
// "none" when no block of that name exists.
#include <cstdint>
#include <cstdio>
#include <cstring>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int main(int argc, char** argv) {
    const char* name = argc > 1 ? argv[1] : "TesselTRP";
    HANDLE block = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    if (block == nullptr) {
        std::printf("none\n");
        return 0;
    }
    const void* view = MapViewOfFile(block, FILE_MAP_READ, 0, 0, sizeof(int32_t));
    if (view == nullptr) {
        std::printf("cannot map (error %lu)\n", GetLastError());
        CloseHandle(block);
        return 1;
    }
    int32_t value = 0;
    std::memcpy(&value, view, sizeof value);
    std::printf("%ld\n", static_cast<long>(value));
    UnmapViewOfFile(view);
    CloseHandle(block);
    return 0;
}
