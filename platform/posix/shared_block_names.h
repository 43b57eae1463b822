// What the two kinds of named shared block, POSIX shared memory and the
// WebAssembly build's blocks in this process, have in common: the namespace
// every name lives in, the rule that makes an object name of a block's
// name, and the switch that makes creating a block fail.
#pragma once

#include <cstdint>
#include <string>

namespace platform_posix {

// "/" + namespace + `name`, or empty when the name cannot make one: no name,
// an empty one, one holding '/', or an object name longer than 255.
std::string shared_object_name(const char* name);

// The object name under which a block `name` of `size` bytes may be made or
// opened now, or empty when none may: creating fails on purpose, the size
// is zero, or the name makes no object name.
std::string shared_object_name_to_create(const char* name, uint32_t size);

// Creating blocks works again (platform_reset).
void clear_shared_block_fault();

} // namespace platform_posix
