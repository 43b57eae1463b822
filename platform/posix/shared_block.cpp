// Named shared blocks on POSIX shared memory, standing in for paging-file
// backed file mappings.
//
// The object is "/" + namespace + name, private to the user (0600). A block
// that already exists is opened, and its real size is checked before any
// mapping: an object smaller than asked for is refused, so nothing is ever
// mapped beyond what the object holds. The object outlives every view until
// this process removes the blocks it created, on platform_reset or at exit.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/shared_block_storage.h"

namespace platform_posix {

struct BlockStorage {
    int fd;
};

namespace {

struct CreatedObject {
    std::string name;
    pid_t creator;
};

struct OpenedBlocks {
    std::vector<std::unique_ptr<BlockStorage>> opened;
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
    ~OpenedBlocks() { remove_created(); }
};

OpenedBlocks state;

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

BlockStorage* open_block(const std::string& object_name, uint32_t size) {
    const int fd = open_or_create(object_name, size);
    if (fd < 0)
        return nullptr;
    state.opened.push_back(std::make_unique<BlockStorage>(BlockStorage{fd}));
    return state.opened.back().get();
}

void* map_block(BlockStorage& block, size_t& length) {
    // The whole object as it is now, which is never less than was asked for
    // unless someone else cut it since.
    const off_t size = object_size(block.fd);
    if (size <= 0)
        return nullptr;
    length = static_cast<size_t>(size);
    void* view = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, block.fd, 0);
    return view != MAP_FAILED ? view : nullptr;
}

void unmap_block(void* view, size_t length) {
    munmap(view, length);
}

bool peek_block(const std::string& object_name, int32_t& value) {
    const int fd = shm_open(object_name.c_str(), O_RDONLY, 0);
    if (fd < 0)
        return false;
    bool found = false;
    if (object_size(fd) >= static_cast<off_t>(sizeof(int32_t))) {
        void* view = mmap(nullptr, sizeof(int32_t), PROT_READ, MAP_SHARED, fd, 0);
        if (view != MAP_FAILED) {
            std::memcpy(&value, view, sizeof(int32_t));
            munmap(view, sizeof(int32_t));
            found = true;
        }
    }
    close(fd);
    return found;
}

void release_blocks() {
    for (const auto& block : state.opened)
        close(block->fd);
    state.opened.clear();
    state.remove_created();
}

} // namespace platform_posix
