// Where a named shared block's bytes live: POSIX shared memory
// (posix/shared_block.cpp) or, in the WebAssembly build, this process
// (wasm/shared_block_in_process.cpp). The handles and views that modules
// hold over it are the same for both (posix/shared_block_handles.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform_posix {

// One opened block, as the kind of storage keeps it.
struct BlockStorage;

// The block of that object name, made of `size` zero bytes if there is
// none; null when it cannot be, or when the one there is smaller than
// `size`. Every open lasts until release_blocks.
BlockStorage* open_block(const std::string& object_name, uint32_t size);
// A view of the whole block and its length; null when none can be made.
void* map_block(BlockStorage& block, size_t& length);
void unmap_block(void* view, size_t length);
// The first word of the block of that object name as another process
// would read it; false when there is none or it is smaller than a word.
bool peek_block(const std::string& object_name, int32_t& value);
// Lets go of every block opened and removes those this process made.
void release_blocks();

} // namespace platform_posix
