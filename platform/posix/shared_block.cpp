// Named shared blocks on POSIX shared memory, standing in for paging-file
// backed file mappings.
//
// The object is "/" + namespace + name, private to the user (0600). A block
// that already exists is opened, and its real size is checked before any
// mapping: an object smaller than asked for is refused, so nothing is ever
// mapped beyond what the object holds. A handle is never closed by its
// module; the object outlives every view until this process removes the
// blocks it created, on platform_reset or at exit.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/posix/platform_internal.h"
#include "platform/posix/shared_block_names.h"

namespace {

struct SharedBlock {
    int fd;
    std::string object_name;
};

struct View {
    void* address;
    size_t length;
};

struct CreatedObject {
    std::string name;
    pid_t creator;
};

struct SharedBlocks {
    std::vector<std::unique_ptr<SharedBlock>> handles;
    std::vector<View> views;
    std::vector<CreatedObject> created;

    void remove_created() {
        // A forked child removes only what it made itself, never its parent's.
        const pid_t self = getpid();
        for (const auto& object : created) {
            if (object.creator == self)
                shm_unlink(object.name.c_str());
        }
        created.clear();
    }
    void close_all() {
        for (const auto& view : views)
            munmap(view.address, view.length);
        views.clear();
        for (const auto& handle : handles)
            close(handle->fd);
        handles.clear();
    }
    ~SharedBlocks() { remove_created(); }
};

SharedBlocks state;

SharedBlock* find_handle(const void* block) {
    for (const auto& handle : state.handles) {
        if (handle.get() == block)
            return handle.get();
    }
    return nullptr;
}

// The object's size now, or -1.
off_t object_size(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return -1;
    return info.st_size;
}

int open_or_create(const std::string& object, uint32_t size) {
    // Another process may remove the object between the two opens; try again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
                close(fd);
                shm_unlink(object.c_str());
                return -1;
            }
            state.created.push_back({object, getpid()});
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        fd = shm_open(object.c_str(), O_RDWR, 0);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            return -1;
        }
        if (object_size(fd) < static_cast<off_t>(size)) {
            close(fd);
            return -1;
        }
        return fd;
    }
    return -1;
}

} // namespace

namespace platform_posix {

void reset_shared_blocks() {
    state.close_all();
    state.remove_created();
    clear_shared_block_fault();
}

} // namespace platform_posix

extern "C" {

PlatformSharedBlock platform_shared_block_create(const char* name, uint32_t size) {
    const std::string object = platform_posix::shared_object_name_to_create(name, size);
    if (object.empty())
        return nullptr;
    const int fd = open_or_create(object, size);
    if (fd < 0)
        return nullptr;
    state.handles.push_back(std::make_unique<SharedBlock>(SharedBlock{fd, object}));
    return state.handles.back().get();
}

void* platform_shared_block_map(PlatformSharedBlock block) {
    const SharedBlock* handle = find_handle(block);
    if (handle == nullptr)
        return nullptr;
    // The whole object as it is now, which is never less than was asked for
    // unless someone else cut it since.
    const off_t size = object_size(handle->fd);
    if (size <= 0)
        return nullptr;
    const auto length = static_cast<size_t>(size);
    void* view = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, handle->fd, 0);
    if (view == MAP_FAILED)
        return nullptr;
    state.views.push_back({view, length});
    return view;
}

int32_t platform_shared_block_unmap(void* view) {
    for (auto it = state.views.begin(); it != state.views.end(); ++it) {
        if (it->address != view)
            continue;
        munmap(it->address, it->length);
        state.views.erase(it);
        return 1;
    }
    return 0;
}

int platform_shared_block_peek(const char* name, int32_t* value) {
    if (value != nullptr)
        *value = 0;
    const std::string object = platform_posix::shared_object_name(name);
    if (object.empty())
        return 0;
    const int fd = shm_open(object.c_str(), O_RDONLY, 0);
    if (fd < 0)
        return 0;
    // An object too small to hold a word reads as no block.
    int found = 0;
    if (object_size(fd) >= static_cast<off_t>(sizeof(int32_t))) {
        void* view = mmap(nullptr, sizeof(int32_t), PROT_READ, MAP_SHARED, fd, 0);
        if (view != MAP_FAILED) {
            if (value != nullptr)
                std::memcpy(value, view, sizeof(int32_t));
            munmap(view, sizeof(int32_t));
            found = 1;
        }
    }
    close(fd);
    return found;
}

} // extern "C"
