// Named shared blocks for WebAssembly, which has one process and no shared
// memory to map: a block is a zero-filled buffer of this process found by
// its name, and every view of it is that buffer, so a reader sees each write
// at once, as with a shared mapping. Every block is this process's own, so
// release_blocks removes them all.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/shared_block_storage.h"

namespace platform_posix {

struct BlockStorage {
    std::string object_name;
    std::unique_ptr<unsigned char[]> bytes;
    size_t size;
};

namespace {

std::vector<std::unique_ptr<BlockStorage>> blocks;

BlockStorage* find_block(const std::string& object_name) {
    for (const auto& block : blocks) {
        if (block->object_name == object_name)
            return block.get();
    }
    return nullptr;
}

} // namespace

BlockStorage* open_block(const std::string& object_name, uint32_t size) {
    if (BlockStorage* block = find_block(object_name))
        return block->size < size ? nullptr : block;
    blocks.push_back(std::make_unique<BlockStorage>(
        BlockStorage{object_name, std::make_unique<unsigned char[]>(size), size})); // zero-filled
    return blocks.back().get();
}

void* map_block(BlockStorage& block, size_t& length) {
    length = block.size;
    return block.bytes.get();
}

void unmap_block(void*, size_t) {}

bool peek_block(const std::string& object_name, int32_t& value) {
    const BlockStorage* block = find_block(object_name);
    if (block == nullptr || block->size < sizeof(int32_t))
        return false;
    std::memcpy(&value, block->bytes.get(), sizeof(int32_t));
    return true;
}

void release_blocks() {
    blocks.clear();
}

} // namespace platform_posix
