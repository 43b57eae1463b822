/*
 * Turns a block's name into the object name that both storage kinds use, prefixed by the namespace
 * set through platform_set_shared_namespace. While platform_fault_shared_block is on, every name
 * for creating comes back empty, until clear_shared_block_fault.
 */
#include "platform/posix/shared_block_names.h"

#include <cstring>

#include "platform/platform_control.h"

namespace {

constexpr size_t max_object_name = 255;

std::string name_space;
bool creating_fails = false;

} // namespace

namespace platform_posix {

std::string shared_object_name(const char* name) {
    if (name == nullptr || name[0] == '\0' || std::strchr(name, '/') != nullptr)
        return {};
    // With namespace "t1_" and name "score" the object is "/t1_score"; the 255 limit counts the
    // leading slash.
    std::string object = "/" + name_space + name;
    if (object.size() > max_object_name)
        return {};
    return object;
}

std::string shared_object_name_to_create(const char* name, uint32_t size) {
    if (creating_fails || size == 0)
        return {};
    return shared_object_name(name);
}

void clear_shared_block_fault() {
    creating_fails = false;
}

} // namespace platform_posix

extern "C" {

void platform_set_shared_namespace(const char* prefix) {
    name_space = prefix != nullptr ? prefix : "";
}

void platform_fault_shared_block(int on) {
    creating_fails = on != 0;
}

} // extern "C"
