// Named shared blocks for WebAssembly, which has one process and no shared
// memory to map: a block is a zero-filled buffer of this process found by
// its name, and every view of it is that buffer, so a reader sees each write
// at once, as with a shared mapping.
//
// The rules are those of the POSIX blocks: the name is "/" + namespace +
// name; a block that exists already is opened, and refused if it is smaller
// than asked for; a handle is never closed by its module; platform_reset
// forgets the handles and views and removes the blocks, all of which this
// process made.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/posix/platform_internal.h"
#include "platform/posix/shared_block_names.h"

namespace {

struct Block {
    std::string object_name;
    std::unique_ptr<unsigned char[]> bytes;
    size_t size;
};

struct SharedBlock {
    Block* block;
};

struct SharedBlocks {
    std::vector<std::unique_ptr<Block>> blocks;
    std::vector<std::unique_ptr<SharedBlock>> handles;
    std::vector<void*> views;
};

SharedBlocks state;

Block* find_block(const std::string& object_name) {
    for (const auto& block : state.blocks) {
        if (block->object_name == object_name)
            return block.get();
    }
    return nullptr;
}

SharedBlock* find_handle(const void* handle) {
    for (const auto& h : state.handles) {
        if (h.get() == handle)
            return h.get();
    }
    return nullptr;
}

} // namespace

namespace platform_posix {

void reset_shared_blocks() {
    state.views.clear();
    state.handles.clear();
    state.blocks.clear();
    clear_shared_block_fault();
}

} // namespace platform_posix

extern "C" {

PlatformSharedBlock platform_shared_block_create(const char* name, uint32_t size) {
    const std::string object = platform_posix::shared_object_name_to_create(name, size);
    if (object.empty())
        return nullptr;
    Block* block = find_block(object);
    if (block == nullptr) {
        auto made = std::make_unique<Block>(
            Block{object, std::make_unique<unsigned char[]>(size), size}); // zero-filled
        block = made.get();
        state.blocks.push_back(std::move(made));
    } else if (block->size < size) {
        return nullptr;
    }
    state.handles.push_back(std::make_unique<SharedBlock>(SharedBlock{block}));
    return state.handles.back().get();
}

void* platform_shared_block_map(PlatformSharedBlock handle) {
    const SharedBlock* found = find_handle(handle);
    if (found == nullptr)
        return nullptr;
    state.views.push_back(found->block->bytes.get());
    return state.views.back();
}

int32_t platform_shared_block_unmap(void* view) {
    for (auto it = state.views.begin(); it != state.views.end(); ++it) {
        if (*it != view)
            continue;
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
    const Block* block = find_block(object);
    // A block too small to hold a word reads as no block.
    if (block == nullptr || block->size < sizeof(int32_t))
        return 0;
    if (value != nullptr)
        std::memcpy(value, block->bytes.get(), sizeof(int32_t));
    return 1;
}

} // extern "C"
