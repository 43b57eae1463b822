/*
 * Exercises named shared blocks. platform_shared_block_create makes or opens a POSIX shared memory
 * object whose name carries the current namespace. Map and unmap give and drop views of that
 * object, and peek reads its first 32-bit word without needing a handle. Each fixture sets a
 * namespace built from the process id. platform_reset removes only the objects this process
 * created, invalidates old handles and views and clears the creation fault. The tests check the
 * objects directly under /dev/shm, and with fork they check what happens at process exit.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/platform_control.h"

namespace {

// Each test process gets its own names, so parallel runs never meet.
std::string own_namespace(const char* tag) {
    // The process id in the prefix keeps concurrent test processes from sharing objects; the tag
    // separates namespaces within one process.
    return "tessel_test_" + std::to_string(getpid()) + "_" + tag + "_";
}

std::string object_path(const std::string& name_space, const char* name) {
    // On Linux, glibc keeps shm_open objects as files under /dev/shm, so stat there shows whether
    // a block exists and what mode and size it has.
    return "/dev/shm/" + name_space + name;
}

bool object_exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// A block made by someone else, with its first word set.
void make_foreign_object(const std::string& object_name, off_t size, int32_t first_word) {
    // O_EXCL makes this fail if the object already exists, so the test always starts from a block
    // the platform did not create.
    const int fd = shm_open(object_name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, size), 0);
    // The first word is written only when four bytes fit; the 2-byte object stays all zero.
    if (size >= 4) {
        ASSERT_EQ(pwrite(fd, &first_word, sizeof first_word, 0), 4);
    }
    close(fd);
}

class SharedBlock : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_reset();
        // The namespace is set after the reset; TearDown resets first and then clears the
        // namespace with nullptr.
        platform_set_shared_namespace(name_space.c_str());
    }
    void TearDown() override {
        platform_reset();
        platform_set_shared_namespace(nullptr);
    }
    const std::string name_space = own_namespace("block");
};

TEST_F(SharedBlock, NewBlockReadsZeroIsPrivateAndKeepsItsValueAfterUnmap) {
    int32_t value = -1;
    // Peek returns 0 while no block of that name exists.
    EXPECT_EQ(platform_shared_block_peek("TesselTRP", &value), 0);

    PlatformSharedBlock block = platform_shared_block_create("TesselTRP", 4);
    ASSERT_NE(block, nullptr);
    struct stat info {};
    ASSERT_EQ(stat(object_path(name_space, "TesselTRP").c_str(), &info), 0);
    // The new object has mode 0600 and exactly the 4 bytes asked for, and a fresh block reads as
    // 0.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 4);
    EXPECT_EQ(platform_shared_block_peek("TesselTRP", &value), 1);
    EXPECT_EQ(value, 0);

    auto* view = static_cast<int32_t*>(platform_shared_block_map(block));
    ASSERT_NE(view, nullptr);
    *view = 1;
    EXPECT_EQ(platform_shared_block_peek("TesselTRP", &value), 1);
    EXPECT_EQ(value, 1);

    EXPECT_EQ(platform_shared_block_unmap(view), 1);
    // The second unmap of the same view returns 0, because the view was already dropped.
    EXPECT_EQ(platform_shared_block_unmap(view), 0) << "a view is unmapped once";
    // The value outlives the view, because the object stays until reset removes it.
    EXPECT_EQ(platform_shared_block_peek("TesselTRP", &value), 1);
    EXPECT_EQ(value, 1);
}

TEST_F(SharedBlock, CreatingAgainOpensTheExistingBlockWithItsContent) {
    PlatformSharedBlock first = platform_shared_block_create("TesselTRP", 4);
    ASSERT_NE(first, nullptr);
    auto* view = static_cast<int32_t*>(platform_shared_block_map(first));
    ASSERT_NE(view, nullptr);
    *view = 7;
    platform_shared_block_unmap(view);

    // A second create with the same name opens the existing object and returns a handle to it,
    // keeping the 7.
    PlatformSharedBlock second = platform_shared_block_create("TesselTRP", 4);
    ASSERT_NE(second, nullptr);
    auto* again = static_cast<int32_t*>(platform_shared_block_map(second));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(*again, 7);
    // A fresh view of the first handle sees the same bytes.
    auto* other = static_cast<int32_t*>(platform_shared_block_map(first));
    ASSERT_NE(other, nullptr);
    *other = 9;
    // Views from either handle share the same bytes, so a write through one is seen through the
    // other.
    EXPECT_EQ(*again, 9);
}

TEST_F(SharedBlock, ExistingBlockIsCheckedForSizeBeforeItIsMapped) {
    // The names given to shm_open start with '/', followed by the namespace and the short name;
    // the platform is only ever given the short name.
    const std::string small = "/" + name_space + "Small";
    const std::string large = "/" + name_space + "Large";
    make_foreign_object(small, 2, 0);
    make_foreign_object(large, 8192, 5);

    // An existing object smaller than the size asked for is refused: 2 bytes cannot hold 4.
    EXPECT_EQ(platform_shared_block_create("Small", 4), nullptr);

    PlatformSharedBlock block = platform_shared_block_create("Large", 4);
    ASSERT_NE(block, nullptr);
    auto* view = static_cast<unsigned char*>(platform_shared_block_map(block));
    ASSERT_NE(view, nullptr);
    int32_t first_word = 0;
    std::memcpy(&first_word, view, 4);
    EXPECT_EQ(first_word, 5);
    // The view spans the whole existing 8192 bytes, not just the 4 asked for, so the last byte can
    // be written.
    view[8191] = 1; // the whole object is mapped

    // What this process did not create, it leaves in place.
    platform_reset();
    // Reset removes only what this process created, so the test unlinks both foreign objects
    // itself.
    EXPECT_TRUE(object_exists(object_path(name_space, "Small")));
    EXPECT_TRUE(object_exists(object_path(name_space, "Large")));
    int32_t value = 0;
    EXPECT_EQ(platform_shared_block_peek("Small", &value), 0) << "too small to hold a word";
    shm_unlink(small.c_str());
    shm_unlink(large.c_str());
}

TEST_F(SharedBlock, FaultMakesCreationFailUntilReset) {
    // While the fault is 1, create fails without making an object. Setting it to 0 or calling
    // platform_reset clears it.
    platform_fault_shared_block(1);
    EXPECT_EQ(platform_shared_block_create("TesselTRP", 4), nullptr);
    EXPECT_FALSE(object_exists(object_path(name_space, "TesselTRP")));
    platform_fault_shared_block(0);
    EXPECT_NE(platform_shared_block_create("TesselTRP", 4), nullptr);

    platform_fault_shared_block(1);
    platform_reset();
    EXPECT_NE(platform_shared_block_create("TesselTRP", 4), nullptr);
}

TEST_F(SharedBlock, NamespacesKeepBlocksApart) {
    const std::string other_space = own_namespace("other");
    auto* view = static_cast<int32_t*>(
        platform_shared_block_map(platform_shared_block_create("TesselTRP", 4)));
    ASSERT_NE(view, nullptr);
    *view = 1;

    // After the switch, the same short name resolves to a different object. Peek finds none and
    // writes 0 into value, which was -1.
    platform_set_shared_namespace(other_space.c_str());
    int32_t value = -1;
    EXPECT_EQ(platform_shared_block_peek("TesselTRP", &value), 0);
    EXPECT_EQ(value, 0);
    auto* other = static_cast<int32_t*>(
        platform_shared_block_map(platform_shared_block_create("TesselTRP", 4)));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(*other, 0);
    // Under the second namespace, create makes a new object holding 0 rather than opening the
    // first one.
    EXPECT_TRUE(object_exists(object_path(other_space, "TesselTRP")));

    platform_set_shared_namespace(name_space.c_str());
    EXPECT_EQ(platform_shared_block_peek("TesselTRP", &value), 1);
    EXPECT_EQ(value, 1);

    // Reset removes the blocks made under every namespace.
    platform_reset();
    // Reset removes what the process created under each namespace, not only under the current one.
    EXPECT_FALSE(object_exists(object_path(name_space, "TesselTRP")));
    EXPECT_FALSE(object_exists(object_path(other_space, "TesselTRP")));
}

TEST_F(SharedBlock, ResetRemovesCreatedBlocksAndForgetsHandlesAndViews) {
    PlatformSharedBlock block = platform_shared_block_create("TesselTRP", 4);
    ASSERT_NE(block, nullptr);
    void* view = platform_shared_block_map(block);
    ASSERT_NE(view, nullptr);

    platform_reset();
    EXPECT_FALSE(object_exists(object_path(name_space, "TesselTRP")));
    // Peek accepts a null output and still reports that the block is gone.
    EXPECT_EQ(platform_shared_block_peek("TesselTRP", nullptr), 0);
    // Handles and views from before the reset are refused: map returns null and unmap returns 0.
    EXPECT_EQ(platform_shared_block_map(block), nullptr) << "a handle from before the reset";
    EXPECT_EQ(platform_shared_block_unmap(view), 0);
}

TEST_F(SharedBlock, BlocksAreRemovedWhenTheProcessExits) {
    // The child reports through its exit status whether it made the block. std::exit runs the exit
    // handlers, and after the child exits the object is gone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool made = platform_shared_block_create("Exiting", 4) != nullptr &&
                          object_exists(object_path(name_space, "Exiting"));
        std::exit(made ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child could not make its block";
    EXPECT_FALSE(object_exists(object_path(name_space, "Exiting")));
}

TEST_F(SharedBlock, ChildExitLeavesTheParentsBlocks) {
    ASSERT_NE(platform_shared_block_create("Parent", 4), nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through std::exit as well, yet the parent's block still exists afterwards.
    if (child == 0)
        std::exit(0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(object_exists(object_path(name_space, "Parent")));
}

TEST_F(SharedBlock, BadNamesAndSizesAreRefused) {
    EXPECT_EQ(platform_shared_block_create(nullptr, 4), nullptr);
    EXPECT_EQ(platform_shared_block_create("", 4), nullptr);
    // A name containing a slash, a 300-character name and a size of 0 are all refused.
    EXPECT_EQ(platform_shared_block_create("a/b", 4), nullptr);
    EXPECT_EQ(platform_shared_block_create(std::string(300, 'x').c_str(), 4), nullptr);
    EXPECT_EQ(platform_shared_block_create("TesselTRP", 0), nullptr);
    EXPECT_EQ(platform_shared_block_map(nullptr), nullptr);
    int32_t here = 0;
    // A pointer that create did not return is refused by map and by unmap alike.
    EXPECT_EQ(platform_shared_block_map(&here), nullptr);
    EXPECT_EQ(platform_shared_block_unmap(&here), 0);
    EXPECT_EQ(platform_shared_block_peek(nullptr, nullptr), 0);
}

} // namespace
