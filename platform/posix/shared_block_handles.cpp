// Named shared blocks as modules see them: a handle per create call and a
// view per map call, over the storage of either kind. A handle is never
// closed by its module; platform_reset unmaps the views, forgets the
// handles and lets the storage go.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/platform_internal.h"
#include "platform/posix/shared_block_names.h"
#include "platform/posix/shared_block_storage.h"

namespace {

struct SharedBlock {
    platform_posix::BlockStorage* storage;
};

struct View {
    void* address;
    size_t length;
};

std::vector<std::unique_ptr<SharedBlock>> handles;
std::vector<View> views;

SharedBlock* find_handle(const void* handle) {
    for (const auto& known : handles) {
        if (known.get() == handle)
            return known.get();
    }
    return nullptr;
}

} // namespace

namespace platform_posix {

void reset_shared_blocks() {
    for (const View& view : views)
        unmap_block(view.address, view.length);
    views.clear();
    handles.clear();
    release_blocks();
    clear_shared_block_fault();
}

} // namespace platform_posix

extern "C" {

PlatformSharedBlock platform_shared_block_create(const char* name, uint32_t size) {
    const std::string object = platform_posix::shared_object_name_to_create(name, size);
    if (object.empty())
        return nullptr;
    platform_posix::BlockStorage* storage = platform_posix::open_block(object, size);
    if (storage == nullptr)
        return nullptr;
    handles.push_back(std::make_unique<SharedBlock>(SharedBlock{storage}));
    return handles.back().get();
}

void* platform_shared_block_map(PlatformSharedBlock handle) {
    const SharedBlock* found = find_handle(handle);
    if (found == nullptr)
        return nullptr;
    size_t length = 0;
    void* view = platform_posix::map_block(*found->storage, length);
    if (view != nullptr)
        views.push_back({view, length});
    return view;
}

int32_t platform_shared_block_unmap(void* view) {
    for (auto it = views.begin(); it != views.end(); ++it) {
        if (it->address != view)
            continue;
        platform_posix::unmap_block(it->address, it->length);
        views.erase(it);
        return 1;
    }
    return 0;
}

int platform_shared_block_peek(const char* name, int32_t* value) {
    if (value != nullptr)
        *value = 0;
    const std::string object = platform_posix::shared_object_name(name);
    int32_t word = 0;
    if (object.empty() || !platform_posix::peek_block(object, word))
        return 0;
    if (value != nullptr)
        *value = word;
    return 1;
}

} // extern "C"
