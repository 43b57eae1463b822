/*
 * Replaces the process's malloc family: each call that hands out memory bumps a counter while
 * counting is on, then passes the call to the C library's own __libc_ entry points declared below.
 * The flag and the counter are plain globals that the allocation_counter functions set, read and
 * clear.
 */
#include "tests/alloc/allocation_counter.h"

#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

namespace {

bool counting = false;
uint64_t counted = 0;

void note() {
    if (counting)
        ++counted;
}

} // namespace

namespace allocation_counter {

void set_counting(bool on) {
    counting = on;
}
uint64_t allocations() {
    return counted;
}
void reset() {
    counted = 0;
}

} // namespace allocation_counter

extern "C" {

void* malloc(size_t size) noexcept {
    note();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    note();
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
    note();
    return __libc_realloc(block, size);
}

// Release is forwarded but not counted: only calls that hand out memory count.
void free(void* block) noexcept {
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size) noexcept {
    note();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    note();
    // Passed to the library's memalign, the aligned entry point declared above.
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    // Counted before the arguments are checked, so a call refused with EINVAL still counts.
    note();
    // The alignment must be a power of two and a multiple of the pointer size: with 8-byte
    // pointers, 24 passes the first test but fails the second, since 24 & 23 is 16.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = __libc_memalign(alignment, size);
    if (block == nullptr)
        return ENOMEM;
    *out = block;
    return 0;
}

void* valloc(size_t size) noexcept {
    note();
    return __libc_valloc(size);
}

void* pvalloc(size_t size) noexcept {
    note();
    return __libc_pvalloc(size);
}

} // extern "C"
